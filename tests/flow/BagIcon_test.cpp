/*
 * Draws from two weighted rows with a fixed seed and compares the observed shares with the
 * weights, then checks the empty list.
 */
#include "flow/BagIcon.hpp"

#include <gtest/gtest.h>

#include <map>

#include "data/BagEntity.hpp"

namespace {
TEST(BagIcon, WeightedDrawFollowsTheWeights) {
    BagEntity a{1, 1, 10, "a", 1, 0};
    BagEntity b{2, 1, 20, "b", 3, 0};
    std::vector<const BagEntity*> items{&a, &b};
    lk::Random random(42);
    std::map<int, int> seen;
    const int n = 8000;
    for (int i = 0; i < n; ++i) {
        // The last argument is the sum of the weights, here 1 + 3, which makes the expected shares
        // 1/4 and 3/4.
        const BagEntity* got = BagIcon::GetRandomWeightedItem(items, random, 4);
        ASSERT_NE(got, nullptr);
        ++seen[got->ID];
    }
    EXPECT_NEAR(seen[1] / double(n), 0.25, 0.03);
    EXPECT_NEAR(seen[2] / double(n), 0.75, 0.03);
}

TEST(BagIcon, WeightedDrawFromNothingGivesNothing) {
    lk::Random random(1);
    EXPECT_EQ(BagIcon::GetRandomWeightedItem({}, random, 0), nullptr);
}
}  // namespace
