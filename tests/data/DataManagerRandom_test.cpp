/*
 * Checks the random picks of the store: enemy drops, producer yields and the choice among
 * remaining recipes. The share tests draw many times from a generator with a fixed seed, count the
 * results by ID and compare each share with the expected one. SmallStore supplies items and
 * enemies, Producer a row with chosen slots. Fixed seeds make a failure repeatable.
 */
#include <gtest/gtest.h>

#include <map>

#include "DataFixture.hpp"
#include "platform/Log.hpp"

namespace {

// Large enough for the tolerance of 0.02: at a share of one half the standard deviation is
// sqrt(0.25 / 20000), about 0.0035, so the limit lies more than five deviations away.
constexpr int kDraws = 20000;

// Small store: items 1..4, 7.
std::unique_ptr<DataManager> SmallStore() {
    auto dm = std::make_unique<DataManager>();
    dm->D_item.Sheet1 = {MakeItem(1, 2), MakeItem(2, 2), MakeItem(3, 2), MakeItem(4, 2), MakeItem(7, 2)};
    // Enemy 99 covers a certain drop (100), an impossible one (0) and an even chance (50).
    FightEntity f;
    f.ID = 99;
    f.dropID1 = 1;
    f.probability1 = 100;
    f.dropID2 = 2;
    f.probability2 = 0;
    f.dropID3 = 3;
    f.probability3 = 50;
    // Enemy 98 names item 1 in two slots at 100 and has a third chance below zero, so a call must
    // give exactly two drops, both of item 1.
    FightEntity twice = f;
    twice.ID = 98;
    twice.dropID2 = 1;
    twice.probability2 = 100;
    twice.probability3 = -5;
    dm->D_fight.Sheet1 = {f, twice};
    dm->BuildDictionaries();
    return dm;
}

OutputEntity Producer(std::vector<std::pair<int, int>> slots) {
    OutputEntity o;
    o.ID = 500;
    // Pointers to the members let the loop fill slot k by index. They refer to the local row and
    // are not used after it is returned. At most six pairs fit; slots not given keep the entity's
    // defaults.
    int* fields[6][2] = {{&o.item1, &o.weight1}, {&o.item2, &o.weight2}, {&o.item3, &o.weight3},
                         {&o.item4, &o.weight4}, {&o.item5, &o.weight5}, {&o.item6, &o.weight6}};
    for (size_t k = 0; k < slots.size(); ++k) {
        *fields[k][0] = slots[k].first;
        *fields[k][1] = slots[k].second;
    }
    return o;
}


}  // namespace

TEST(EnemyDrop, ThreeIndependentChances) {
    auto dm = SmallStore();
    lk::Random rng(1234);
    int logged = 0;
    lk::SetLogSink([&](const std::string& line) { logged += line == "**"; });
    std::map<int, int> seen;
    for (int i = 0; i < kDraws; ++i) {
        auto drops = dm->GetEnemyDrop(99, rng);
        ASSERT_FALSE(drops.empty());
        EXPECT_EQ(drops[0]->ID, 1);  // 100 % always drops, and comes first
        for (auto* d : drops) ++seen[d->ID];
    }
    // The sink holds a reference to the local counter and must not outlive it.
    lk::SetLogSink(nullptr);
    EXPECT_EQ(seen[1], kDraws);
    EXPECT_EQ(logged, kDraws);  // "**" exactly when the first drop is rolled
    // operator[] adds a zero count for an ID never seen, so an item that did not drop reads as 0.
    EXPECT_EQ(seen[2], 0);
    EXPECT_NEAR(seen[3] / double(kDraws), 0.5, 0.02);
}

TEST(EnemyDrop, SameItemTwiceAndNegativeChance) {
    auto dm = SmallStore();
    lk::Random rng(7);
    for (int i = 0; i < 100; ++i) {
        auto drops = dm->GetEnemyDrop(98, rng);
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(drops[0]->ID, 1);
        EXPECT_EQ(drops[1]->ID, 1);
    }
}

TEST(EnemyDrop, EveryCallDrawsThreeNumbers) {
    auto dm = SmallStore();
    // Both generators start from the same seed. One goes through a drop, the other is advanced
    // three times by hand; equal next numbers show that slots with chance 0 and 100 use up a draw
    // as well. Skipping one would shift each later result of a seeded game.
    lk::Random a(42), b(42);
    dm->GetEnemyDrop(99, a);
    for (int i = 0; i < 3; ++i) b.NextDouble();
    EXPECT_EQ(a.NextDouble(), b.NextDouble());
}

TEST(ProducerYield, WeightedOverFilledSlots) {
    auto dm = SmallStore();
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> slots;
        std::map<int, double> share;
    };
    // In the first case the filled slots weigh 1 + 3 = 4, giving 1/4 and 3/4; the 50 on the empty
    // slot is left out of the total. With six slots the total is 8, so item 7 gets 4/8, and the
    // second slot of item 1 adds nothing to its 1/8.
    const Case cases[] = {
        {"empty slot and its weight play no part", {{1, 1}, {0, 50}, {3, 3}}, {{1, 0.25}, {3, 0.75}}},
        {"only the fourth slot", {{0, 0}, {0, 0}, {0, 0}, {4, 9}}, {{4, 1.0}}},
        {"every weight zero: the first filled slot", {{0, 5}, {2, 0}, {3, 0}}, {{2, 1.0}}},
        {"six slots", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 4}, {1, 0}}, {{1, 0.125}, {2, 0.125}, {3, 0.125}, {4, 0.125}, {7, 0.5}}},
    };
    for (const auto& c : cases) {
        OutputEntity row = Producer(c.slots);
        lk::Random rng(99);
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) {
            const ItemEntity* item = dm->OutPutGetItem(row, rng);
            ASSERT_NE(item, nullptr) << c.name;
            ++seen[item->ID];
        }
        // The first loop catches items that should not turn up, the second wrong shares, including
        // a wanted item that was never drawn.
        for (const auto& [id, count] : seen) EXPECT_TRUE(c.share.count(id)) << c.name << ": item " << id;
        for (const auto& [id, share] : c.share) EXPECT_NEAR(seen[id] / double(kDraws), share, 0.02) << c.name;
    }
}

TEST(RemainingRecipe, UniformOverCandidatesNotExcluded) {
    struct Case {
        std::vector<int> arr1, arr2;
        std::map<int, double> share;
    };
    // Repeats in the first list count separately, so 5 gets two of three places. An excluded ID
    // that is no candidate, such as 999, changes nothing.
    const Case cases[] = {
        {{5, 6, 7}, {6}, {{5, 0.5}, {7, 0.5}}},
        {{5, 5, 7}, {}, {{5, 2.0 / 3}, {7, 1.0 / 3}}},
        {{3001, 301, 302}, {301, 999}, {{3001, 0.5}, {302, 0.5}}},
    };
    for (const auto& c : cases) {
        lk::Random rng(5);
        std::map<int, int> seen;
        for (int i = 0; i < kDraws; ++i) ++seen[DataManager::GetRemainingRandom(c.arr1, c.arr2, rng)];
        for (const auto& [id, count] : seen) EXPECT_TRUE(c.share.count(id)) << id;
        for (const auto& [id, share] : c.share) EXPECT_NEAR(seen[id] / double(kDraws), share, 0.02) << id;
    }
}

TEST(RemainingRecipe, NoCandidateGivesTheMarker) {
    EXPECT_EQ(DataManager::GetRemainingRandom({}, {}), DataManager::kNoRecipe);
    // Excluding 5 removes both of its entries, which leaves nothing to draw from.
    EXPECT_EQ(DataManager::GetRemainingRandom({5, 6, 5}, {5, 6}), DataManager::kNoRecipe);
    EXPECT_EQ(DataManager::GetRemainingRandom({8}, {5, 6}), 8);
}
