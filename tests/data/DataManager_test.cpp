/*
 * Checks the table store without a running game: the dictionaries over the rows, copying, and
 * lookups by year and item type. Rows are put into the sheets first and BuildDictionaries is
 * called after them, because the dictionary entries point at the rows. The year tests use stores
 * with no cards on a table, so the card limit they see carries no bonus; the bonus sum is tested
 * separately on plain ID lists.
 */
#include "data/DataManager.hpp"

#include <gtest/gtest.h>

#include "DataFixture.hpp"

namespace {

// The order here is time, card, satiety, while the cases below list satiety, time, card. The range
// is written "from;to" and includes both ends.
YearEntity YearRow(int id, const char* range, int time, int card, int satiety) {
    YearEntity y;
    y.ID = id;
    y.year = range;
    y.time = time;
    y.card = card;
    y.satiety = satiety;
    return y;
}

}  // namespace

TEST(DataStore, DictionariesFollowTableOrderAndShareRows) {
    auto dm = LoadFixtureStore();
    ASSERT_EQ(dm->D_itemList.size(), dm->D_item.Sheet1.size());
    size_t i = 0;
    for (const auto& [id, row] : dm->D_itemList) {
        // Addresses are compared, not contents: an entry is the row itself. Anything that moves
        // the rows, such as growing the sheet, therefore calls for a rebuild of the dictionaries.
        EXPECT_EQ(row, &dm->D_item.Sheet1[i]) << "entry " << i;
        EXPECT_EQ(id, dm->D_item.Sheet1[i].ID);
        ++i;
    }
    // ItemType is keyed by its type column.
    ASSERT_NE(dm->D_itemTypeList.Find(101), nullptr);
    EXPECT_EQ(dm->D_itemTypeList[101].downType, "101|301|2|303");
    EXPECT_EQ(dm->D_itemList[10102].name, "练气修士");
    EXPECT_EQ(dm->D_itemList.Find(424242), nullptr);
}

TEST(DataStore, CopyRebuildsDictionariesOnItsOwnRows) {
    auto dm = LoadFixtureStore();
    DataTables copy = *dm;
    // Emptying the original first makes the test meaningful: a copy whose dictionaries still
    // pointed at the old rows could not pass the checks below.
    dm->ClearTables();
    ASSERT_NE(copy.D_itemList.Find(30101), nullptr);
    EXPECT_EQ(copy.D_itemList.Find(30101), &copy.D_item.Sheet1[4]);
    EXPECT_EQ(copy.D_itemList[30101].name, "灵果");
}

TEST(DataStore, MissingRowLookupGivesEmptyRowInsteadOfCrashing) {
    auto dm = LoadFixtureStore();
    // Indexing with an unknown ID yields an empty row with ID 0, whereas Find returns null. Code
    // that must tell a missing row from a real one should use Find.
    const ItemEntity& none = dm->D_itemList[999999];
    EXPECT_EQ(none.ID, 0);
    EXPECT_TRUE(none.name.empty());
}

TEST(YearLookup, FirstCoveringRowOrDefaults) {
    struct Case {
        const char* name;
        std::vector<YearEntity> rows;
        int year;
        int satiety, time, card;
    };
    // Years that no row covers get satiety 1, time 120 and card 10. Where "1;5" and "3;8" overlap,
    // year 4 takes the first row, while year 7 lies only in the second. In the last case row 200
    // wins over 101 because it comes first in the table.
    const Case cases[] = {
        {"inside the first range", {YearRow(101, "1;5", 60, 15, 2), YearRow(102, "6;10", 90, 20, 3)}, 5, 2, 60, 15},
        {"inside the second range", {YearRow(101, "1;5", 60, 15, 2), YearRow(102, "6;10", 90, 20, 3)}, 6, 3, 90, 20},
        {"beyond the last range", {YearRow(101, "1;5", 60, 15, 2), YearRow(102, "6;10", 90, 20, 3)}, 11, 1, 120, 10},
        {"before the first range", {YearRow(101, "3;5", 60, 15, 2)}, 2, 1, 120, 10},
        {"a gap between ranges", {YearRow(101, "1;3", 60, 15, 2), YearRow(102, "6;9", 90, 20, 3)}, 4, 1, 120, 10},
        {"overlap takes the first row", {YearRow(101, "1;5", 60, 15, 2), YearRow(102, "3;8", 90, 20, 3)}, 4, 2, 60, 15},
        {"overlap past the first row", {YearRow(101, "1;5", 60, 15, 2), YearRow(102, "3;8", 90, 20, 3)}, 7, 3, 90, 20},
        {"single-year range covers it", {YearRow(101, "7;7", 30, 12, 4)}, 7, 4, 30, 12},
        {"single-year range only", {YearRow(101, "7;7", 30, 12, 4)}, 8, 1, 120, 10},
        {"table order, not key order", {YearRow(200, "1;9", 45, 11, 5), YearRow(101, "1;9", 60, 15, 2)}, 3, 5, 45, 11},
    };
    for (const auto& c : cases) {
        DataManager dm;
        dm.D_year.Sheet1 = c.rows;
        dm.BuildDictionaries();
        EXPECT_EQ(dm.GetYearSatiety(c.year), c.satiety) << c.name;
        EXPECT_EQ(dm.GetNowYearSatiety(c.year), c.satiety) << c.name;
        EXPECT_EQ(dm.GetYearTime(c.year), c.time) << c.name;
        // No registry: no cards on the table, so no bonus.
        EXPECT_EQ(dm.GetYearCard(c.year), c.card) << c.name;
    }
}

TEST(YearLookup, CardLimitBonusCountsTheBagCards) {
    struct Case {
        std::vector<int> ids;
        int bonus;
    };
    // Each 20201 gives 5 and each 20202 gives 10, repeats included: the fifth list makes 5 + 10 +
    // 10 = 25, its other cards adding nothing. The last list holds IDs that merely share digits
    // with the bag cards and must not count.
    const Case cases[] = {{{}, 0},
                          {{20201}, 5},
                          {{20202}, 10},
                          {{20201, 20201, 20202}, 20},
                          {{10102, 20201, 30101, 20202, 20202}, 25},
                          {{2020, 202010}, 0}};
    for (const auto& c : cases) EXPECT_EQ(DataManager::CardLimitBonus(c.ids), c.bonus);
    // The bonus on cards actually lying on the table goes through the registry; the scenario tests
    // with placed cards cover that path.
}

TEST(CardFrame, FrameNameByItemType) {
    struct Case {
        int type;
        const char* frame;
    };
    // Frames go by the exact type, not by its hundreds: 301, 302 and 303 have three different
    // ones. Types without a frame of their own, such as 0 and 999, get "card1".
    const Case cases[] = {{2, "card2"},   {302, "card2"}, {401, "card2"}, {10, "card4"}, {11, "card4"},
                          {201, "card4"}, {301, "card3"}, {303, "card8"}, {501, "card9"}, {601, "card7"},
                          {101, "card1"}, {0, "card1"},   {999, "card1"}};
    for (const auto& c : cases) EXPECT_EQ(DataManager::GetTypeSpriteName(c.type), c.frame) << c.type;
}
