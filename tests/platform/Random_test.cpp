/*
 * Checks that a fixed seed repeats the draws of later generators and that ranges leave out their
 * upper end.
 */
#include "platform/Random.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace lk;

TEST(Random, FixedSeedMakesEveryGeneratorReproducible) {
    auto draw = [] {
        Random::FixSeed(42);
        // The generators are created after FixSeed so that they take the fixed seed; the second
        // draw() starts over by fixing it again.
        Random a, b;
        std::vector<double> out;
        for (int i = 0; i < 5; ++i) out.push_back(a.NextDouble());
        for (int i = 0; i < 5; ++i) out.push_back(b.Range(0, 1000));
        return out;
    };
    EXPECT_EQ(draw(), draw());
    Random::FixSeed(std::nullopt);
}

TEST(Random, RangesAreHalfOpen) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        seen.insert(v);
        float f = r.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LT(f, 1.f);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(r.Range(5, 5), 5);
    // A reversed range gives back its first argument, as an empty one does.
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.f, 2.f), 2.f);
}
