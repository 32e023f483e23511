/*
 * Checks how the card IDs of a stack are matched to recipes. GetHasNeedIDS decides whether one
 * need text and human count are met; the searches return the first fitting row of their table, or
 * null. Tests on row order fill small tables by hand and call BuildDictionaries once the rows are
 * in; the others use the fixture tables.
 */
#include <gtest/gtest.h>

#include "DataFixture.hpp"

// Fixture items: humans 10100 (never counts), 10102, 10103; wood 20001, ore 20002, fruit 30101.
TEST(RecipeTest, HasNeedIdsCountsCardsAndHumans) {
    auto dm = LoadFixtureStore();
    struct Case {
        const char* name;
        std::string need;
        std::vector<int> ids;
        int humans;
        bool want;
    };
    // While humans are needed, humans other than 10100 are counted and taken out of the list
    // before the ID pieces are matched. With "10102" and one human needed, the stack 10102, 10103,
    // 10102 loses all three cards and nothing is left for the piece. With a need of zero or less
    // they stay in the list and can fill pieces like other cards. "0" asks for no particular card.
    const Case cases[] = {
        {"X|X with two X among others", "20001|20001", {30101, 20001, 20002, 20001}, 0, true},
        {"X|X with one X", "20001|20001", {20001, 30101}, 0, false},
        {"order of pieces does not matter", "30101|20001|20001", {20001, 20001, 30101}, 0, true},
        {"\"0\" with a human", "0", {20001, 10102}, 1, true},
        {"\"0\" with no human", "0", {20001, 30101}, 1, false},
        {"\"0\" and no human needed", "0", {}, 0, true},
        {"human needed, empty stack", "0", {}, 1, false},
        {"10100 is no required human", "0", {10100, 20001}, 1, false},
        {"three humans, one needed: all leave the list", "10102", {10102, 10103, 10102}, 1, false},
        {"three humans meet a need of three", "0", {10102, 10103, 10102}, 3, true},
        {"surplus humans do not fill the ID list", "20001", {10102, 10103, 20001}, 1, true},
        {"listed human never matches while humans are needed", "10102", {10102, 10102, 10103}, 1, false},
        {"listed 10100 fills its place while humans are needed", "10100", {10100, 10102}, 1, true},
        {"without a human need humans fill list places", "10102|10103", {10103, 10102}, 0, true},
        {"need of zero humans ignores them", "0", {10102}, 0, true},
        {"negative need behaves as none", "10102", {10102}, -1, true},
        {"a malformed piece never matches", "20001||20001", {20001, 20001}, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(dm->GetHasNeedIDS(c.need, c.ids, c.humans), c.want) << c.name;
}

TEST(RecipeTest, SearchesReturnTheFirstRowInTableOrder) {
    DataManager dm;
    // Item 9 has the type 101, which makes it the human for the boost recipe below.
    dm.D_item.Sheet1 = {MakeItem(1, 2), MakeItem(2, 2), MakeItem(9, 101)};
    Compose1Entity late, early;
    late.ID = 50;
    late.compose_data = "1";
    early.ID = 60;
    early.compose_data = "1|2";
    // Row 50 comes first in the table, although 60 asks for more.
    dm.D_compose1.Sheet1 = {late, early};
    Compose3Entity boost;
    boost.ID = 7;
    boost.compose_data = "2";
    boost.compose_human = 1;
    dm.D_compose3.Sheet1 = {boost};
    dm.BuildDictionaries();

    const Compose1Entity* hit = dm.GetIsCompose({2, 1});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->ID, 50);
    // Both rows ask for item 1, so two cards of item 2 fit neither.
    EXPECT_EQ(dm.GetIsCompose({2, 2}), nullptr);

    // Item 2 meets the ID list and item 9 the need for one human; without item 9 the same row is
    // not found.
    ASSERT_NE(dm.GetIsCompose3({9, 2}), nullptr);
    EXPECT_EQ(dm.GetIsCompose3({9, 2})->ID, 7);
    EXPECT_EQ(dm.GetIsCompose3({2}), nullptr);
}

TEST(RecipeTest, SpecialRowsAreKeyedByExactTopCardText) {
    DataManager dm;
    dm.D_item.Sheet1 = {MakeItem(201, 201), MakeItem(20001, 2), MakeItem(10102, 101)};
    auto special = [](int id, const char* top, const char* need, int humans) {
        Compose2Entity r;
        r.ID = id;
        r.needspecial = top;
        r.needIDS = need;
        r.needhuman = humans;
        return r;
    };
    // Row 5 fits any stack topped by 201, but row 3 comes before it and asks for a 201 in the
    // stack. Getting row 3 therefore shows that the top card itself counts; if it were set aside,
    // row 5 would be the answer.
    dm.D_compose2.Sheet1 = {special(1, "0201", "0", 0), special(2, " 201", "0", 0), special(3, "201", "201", 0),
                            special(4, "10102", "0", 1), special(5, "201", "0", 0)};
    dm.BuildDictionaries();

    struct Case {
        const char* name;
        std::string top;
        std::vector<int> ids;
        int want;  // 0: none
    };
    const Case cases[] = {
        {"the top card fills its own place", "201", {201, 20001}, 3},
        {"a top human counts as the human", "10102", {10102, 20001}, 4},
        {"no row for this top card", "20001", {20001, 201}, 0},
    };
    for (const auto& c : cases) {
        const Compose2Entity* row = dm.GetIsSpecial(c.top, c.ids);
        // ID 0 stands for no row, so the null result can share the table with the hits.
        EXPECT_EQ(row ? row->ID : 0, c.want) << c.name;
    }
    // Rows 1 and 2 ("0201", " 201") come first and ask for nothing, yet a stack topped by 201 skips them.
    ASSERT_NE(dm.GetIsSpecial("201", {201}), nullptr);
    EXPECT_EQ(dm.GetIsSpecial("201", {201})->ID, 3);
}

TEST(RecipeTest, FixtureRecipesMatchTheirStacks) {
    auto dm = LoadFixtureStore();
    // Two wood and a human: recipe 301 (the cave).
    const Compose1Entity* cave = dm->GetIsCompose({10102, 20001, 20001});
    ASSERT_NE(cave, nullptr);
    // Extra cards do not spoil a match, so two wood and a human also fit 302, which asks for less.
    // Recipe 301 wins only as long as it stands before 302 in the table.
    EXPECT_EQ(cave->ID, 301);
    // One wood and a human: 302.
    ASSERT_NE(dm->GetIsCompose({20001, 10102}), nullptr);
    EXPECT_EQ(dm->GetIsCompose({20001, 10102})->ID, 302);
    // 凡人 does not work the wood.
    EXPECT_EQ(dm->GetIsCompose({20001, 10100}), nullptr);
    // Exploring the cave needs a human under it.
    ASSERT_NE(dm->GetIsSpecial("201", {201, 10103}), nullptr);
    EXPECT_EQ(dm->GetIsSpecial("201", {201, 10103})->ID, 3001);
    // Wood under the cave does not replace the human, so the search ends with no row.
    EXPECT_EQ(dm->GetIsSpecial("201", {201, 20001}), nullptr);
}
