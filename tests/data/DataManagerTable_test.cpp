// The store's lookups that depend on the cards lying on the table, on a whole headless game.
#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "platform/KeyValueStore.hpp"
#include "support/GameHarness.hpp"

TEST(YearLookupOnTable, BagCardsRaiseTheCardLimit) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(1.5f);
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    // Read before the cards are placed, so that the later difference comes from the spawned cards
    // alone.
    const int base1 = dm->GetYearCard(1), base50 = dm->GetYearCard(50);
    EXPECT_EQ(base1, 15);   // fixture year row 101
    EXPECT_EQ(base50, 10);  // no row covers year 50
    for (const char* cmd : {"spawn 20201 -3,0", "spawn 20201 3,0", "spawn 20202 0,3"}) {
        std::string error;
        ASSERT_TRUE(h.Command(cmd, &error)) << error;
    }
    h.Frames(2);
    // Two cards 20201 add 5 each and one 20202 adds 10, together 20. The bonus goes on top of the
    // default for year 50 just as on top of a table row: 15 becomes 35 and 10 becomes 30.
    EXPECT_EQ(dm->GetYearCard(1), base1 + 20);
    EXPECT_EQ(dm->GetYearCard(50), base50 + 20);
}

TEST(SaveOnTable, SaveUserDataRefreshesPositionsFirst) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(1.5f);
    std::string error;
    ASSERT_TRUE(h.Command("spawn 30101 2,1", &error)) << error;
    h.Frames(2);
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    // Nothing in the test copies the card's position into the record, so finding it near 2,1 shows
    // that saving collects the positions itself.
    dm->SaveUserData();
    auto stored = DataManager::GetJson<User>(DataManager::kUserKey);
    ASSERT_TRUE(stored.has_value());
    // Without the flag a record that lacks the card would pass, because the position checks would
    // never run.
    bool found = false;
    for (const auto& group : stored->basicEntityInfos)
        for (const auto& card : *group)
            if (card->ID == 30101) {
                found = true;
                // Half a unit of slack allows for small movement in the frames since the spawn.
                EXPECT_NEAR(card->x, 2.0f, 0.5f);
                EXPECT_NEAR(card->y, 1.0f, 0.5f);
            }
    EXPECT_TRUE(found);
}

TEST(SaveOnTable, UnreadableStoredGameOffersOnlyStartAndIsKept) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    auto& store = lk::KeyValueStore::Get();
    // The first text breaks off in the middle; the second is valid JSON but names an item the
    // tables do not have. Both must end the same way.
    const std::string texts[] = {"{\"year\":", "{\"basicEntityInfos\":[[{\"ID\":424242}]]}"};
    for (const auto& text : texts) {
        store.DeleteKey(DataManager::kBadUserKey);
        store.SetString(DataManager::kUserKey, text);
        // The text has to be in the store before the restart, since the game looks for a stored
        // record when it starts.
        h.Restart();
        ASSERT_TRUE(h.ok()) << h.errorText();
        EXPECT_FALSE(h.Continue()) << text;
        // Checked before the new game begins, so the copy must come from the start itself.
        EXPECT_EQ(store.GetString(DataManager::kBadUserKey), text);
        EXPECT_TRUE(h.NewGame()) << text;
    }
}

TEST(SaveOnTable, BadTablesStopTheStartWithTheirMessages) {
    GameHarness::Options o;
    o.dataDir = std::string(LINGKA_TEST_FIXTURES) + "/data_bad_refs";
    GameHarness h(o);
    EXPECT_FALSE(h.ok());
    // Searching for one known message is enough here: the text may hold other faults and the
    // folder in front of each.
    EXPECT_NE(h.errorText().find("Year.csv:3:5: year range '6-10' is not two numbers 'from;to'"), std::string::npos)
        << h.errorText();
}
