#include "data/TableLoader.hpp"

#include <gtest/gtest.h>

#include "data/TaskEntity.hpp"
#include "data/YearEntity.hpp"

TEST(TableLoader, ParsesStrictDecimalIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text must be an optional minus and digits. Leading zeros pass, while a plus, a
    // space, a fraction or a hex prefix does not. 2147483648 is one above the largest int.
    const Case cases[] = {{"0", true, 0},           {"-42", true, -42},    {"007", true, 7},
                          {"2147483647", true, 2147483647},                {"2147483648", false, 0},
                          {"+1", false, 0},         {" 1", false, 0},      {"1 ", false, 0},
                          {"1.0", false, 0},        {"", false, 0},        {"-", false, 0},
                          {"0x10", false, 0}};
    for (const auto& c : cases) {
        int v = 0;
        EXPECT_EQ(TableLoader::ParseInt(c.text, v), c.ok) << c.text;
        // The output is checked only on success; its value after a failure is not part of the
        // contract tested here.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

TEST(TableLoader, SplitsBarSeparatedCellsKeepingEmptyPieces) {
    // A text with n bars gives n + 1 pieces, so "1||2|" gives four and an empty text gives one
    // empty piece.
    const struct {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"20001|20001|101", {"20001", "20001", "101"}},
        {"0", {"0"}},
        {"", {""}},
        {"1||2|", {"1", "", "2", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(TableLoader::SplitBars(c.text), c.pieces) << c.text;
}

TEST(TableLoader, ReadsRowsInOrderWithFieldPositions) {
    std::vector<TaskEntity> rows;
    SheetPositions pos;
    std::vector<std::string> errors;
    // The comma inside the quotes belongs to the text, and ID 102 stands before 101 to show that
    // rows are not sorted.
    ASSERT_TRUE(TableLoader::ParseText<TaskEntity>("ID,taskDes,reward\n102,\"卖出,一张\",3\n101,合成,-1\n", "Task.csv",
                                                   rows, pos, errors));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ID, 102);
    EXPECT_EQ(rows[0].taskDes, "卖出,一张");
    EXPECT_EQ(rows[1].reward, -1);
    EXPECT_EQ(pos.Where(1, 2), "Task.csv:3:8");
}

TEST(TableLoader, RejectsWrongHeadersAndFields) {
    struct Case {
        std::string text;
        std::string want;
    };
    // The column points at the start of the offending field. A missing header column is reported
    // at the last header present, a short row at its start, and a long row at its first extra
    // field.
    const Case cases[] = {
        {"", "Task.csv:1:1: missing header row"},
        {"ID,taskdes,reward\n", "Task.csv:1:4: expected column 'taskDes', found 'taskdes'"},
        {"ID,taskDes\n", "Task.csv:1:4: header lacks column 'reward'"},
        {"ID,taskDes,reward,extra\n", "Task.csv:1:19: unexpected column 'extra'"},
        {"ID,taskDes,reward\n1,a\n", "Task.csv:2:1: expected 3 fields, found 2"},
        {"ID,taskDes,reward\n1,a,2,3\n", "Task.csv:2:7: expected 3 fields, found 4"},
        {"ID,taskDes,reward\n1,a,two\n", "Task.csv:2:5: column 'reward' expects an integer, found 'two'"},
    };
    for (const auto& c : cases) {
        std::vector<TaskEntity> rows;
        SheetPositions pos;
        std::vector<std::string> errors;
        EXPECT_FALSE(TableLoader::ParseText<TaskEntity>(c.text, "Task.csv", rows, pos, errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first message is compared, so further ones may follow it.
        EXPECT_EQ(errors[0], c.want);
    }
}

TEST(TableLoader, MissingFileIsAFault) {
    std::vector<YearEntity> rows;
    SheetPositions pos;
    std::vector<std::string> errors;
    EXPECT_FALSE(TableLoader::Load<YearEntity>("/nonexistent", "Year", rows, pos, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/Year.csv:1:1: cannot read the table");
}
