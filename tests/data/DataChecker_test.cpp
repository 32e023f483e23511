/*
 * Tests the table checks at two levels. RunDataCheck is run on whole fixture folders and judged by
 * its return value and printed lines; DataChecker::Check is run on copies of the good tables in
 * memory, each with a fault planted. The second kind expects exactly one message per case, so it
 * relies on the good tables giving none, which the first test makes sure of.
 */
#include "data/DataChecker.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "DataFixture.hpp"

namespace {

// A final newline gives no extra empty entry, so the number of entries equals the number of
// printed lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Each wanted line must be printed, and the counts must agree, so an additional fault fails the
// test too. The order of the lines is left open. Wanted texts leave out the folder, which is put
// in front here because it depends on where the fixtures lie.
void ExpectFaults(const std::string& sub, const std::vector<std::string>& want) {
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(FixtureDir(sub), out), 1);
    auto got = Lines(out.str());
    const std::string prefix = FixtureDir(sub) + "/";
    for (const auto& w : want)
        EXPECT_NE(std::find(got.begin(), got.end(), prefix + w), got.end()) << "missing: " << w << "\ngot:\n" << out.str();
    EXPECT_EQ(got.size(), want.size()) << out.str();
}

}  // namespace

TEST(DataCheck, FixtureTablesAreClean) {
    std::ostringstream out;
    EXPECT_EQ(RunDataCheck(FixtureDir(), out), 0) << out.str();
    auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests only the start of the line, so the text after "data OK" may
    // change freely.
    EXPECT_EQ(lines[0].rfind("data OK", 0), 0u) << lines[0];
}

TEST(DataCheck, ReaderFaultsNameFileLineColumn) {
    // The four faults lie in four different tables and come out of one run: a table that cannot be
    // read does not keep the others from being read.
    ExpectFaults("data_bad_syntax", {
        "Bag.csv:6:1: expected 6 fields, found 5",
        "Item.csv:8:24: column 'value1' expects an integer, found '一'",
        "ItemType.csv:1:6: expected column 'downType', found 'downtype'",
        "Task.csv:4:5: quoted field is not closed",
    });
}

TEST(DataCheck, OnePlantedFaultPerRule) {
    // A missing row has no place of its own, so its message points at 1:1 of the table. In
    // '20001||20001' the split at `|` yields an empty middle piece, which is the '' in the
    // message.
    ExpectFaults("data_bad_refs", {
        "Item.csv:30:1: duplicate ID 30102 (first on line 7)",
        "Item.csv:31:7: item type 999 has no ItemType row",
        "Item.csv:32:1: enemy 60102 has no Fight row",
        "Item.csv:1:1: the game needs item 20101",
        "Bag.csv:5:7: unknown item 99999",
        "BagPrice.csv:3:18: pack kind 3 has no Bag row drawable at its first purchase",
        "Compose1.csv:3:19: ID list '20001||20001': '' is not an item ID",
        "Compose1.csv:4:11: time must be above 0, found 0",
        "Compose2.csv:3:21: needspecial '0207' is not a plain decimal item ID",
        "Compose3.csv:3:18: ID list '30312|10102' names human 10102 while the row also needs humans: it never matches",
        "Output.csv:3:11: unknown item 88888",
        "Fight.csv:2:17: unknown item 77777",
        "Year.csv:2:19: visitor period must be above 0, found 0",
        "Year.csv:3:5: year range '6-10' is not two numbers 'from;to'",
    });
}

TEST(DataCheck, RulesOnHandMadeTables) {
    auto base = LoadFixtureStore();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs a capture would not compile.
        void (*plant)(DataTables&);
        const char* want;  // message part after "file:line:column: "
    };
    // The indexes count fixture rows from 0 and tie these cases to the row order of the fixture
    // files: giving Sheet1[0] of the year table the ID 100 removes row 101 only while that row
    // comes first. Reordering or inserting fixture rows means adjusting the indexes.
    const Case cases[] = {
        {"backwards year range", [](DataTables& t) { t.D_year.Sheet1[1].year = "10;6"; }, "year range '10;6' runs backwards"},
        {"three-part year range", [](DataTables& t) { t.D_year.Sheet1[1].year = "6;8;10"; },
         "year range '6;8;10' is not two numbers 'from;to'"},
        {"zero-length year", [](DataTables& t) { t.D_year.Sheet1[2].time = 0; }, "year length must be above 0, found 0"},
        {"missing year row 101", [](DataTables& t) { t.D_year.Sheet1[0].ID = 100; }, "the game needs year row 101"},
        {"recipe ID in both recipe tables", [](DataTables& t) { t.D_compose2.Sheet1[1].ID = 302; },
         "recipe ID 302 is also a Compose1 row"},
        {"downType with a space", [](DataTables& t) { t.D_itemType.Sheet1[0].downType = "101| 301"; },
         "downType piece ' 301' is not a plain decimal type code"},
        {"downType naming no item type", [](DataTables& t) { t.D_itemType.Sheet1[1].downType = "301|404"; },
         "downType names unknown item type 404"},
        {"producer without yields", [](DataTables& t) { t.D_output.Sheet1[1].item1 = 0; },
         "producer yields nothing (every item is 0)"},
        {"zero producer time", [](DataTables& t) { t.D_output.Sheet1[0].time = 0; }, "time must be above 0, found 0"},
        {"boost without a human", [](DataTables& t) { t.D_compose3.Sheet1[0].compose_human = 0; },
         "a boost recipe needs at least one human"},
        {"first pack row not a human", [](DataTables& t) { t.D_bag.Sheet1[0].itemID = 30101; },
         "pack row 101 must deal a human (it is added to kind-1 packs)"},
        {"missing fixed task", [](DataTables& t) { t.D_task.Sheet1[8].ID = 900; }, "the game needs task 109"},
        {"missing special recipe 3001", [](DataTables& t) { t.D_compose2.Sheet1[0].ID = 3009; },
         "the game needs special recipe 3001"},
        {"only a later-stage row for a kind", [](DataTables& t) { t.D_bagPrice.Sheet1[1].type = 3; t.D_bag.Sheet1[5].type = 3; },
         "pack kind 3 has no Bag row drawable at its first purchase"},
    };
    for (const auto& c : cases) {
        // Each case starts from a new copy, so a planted fault does not carry over into the next
        // one.
        DataTables t = *base;
        c.plant(t);
        // The dictionaries copied from the base still have the old keys; they must be rebuilt
        // after planting, or a changed ID would still be found under its former value.
        t.BuildDictionaries();
        TablePositions pos;  // no positions: messages point at line 0
        std::vector<std::string> errors;
        EXPECT_FALSE(DataChecker::Check(t, pos, errors)) << c.name;
        bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            // The message is compared from its end, since its start holds the position. The size
            // test has to come first: for a message shorter than the wanted text the unsigned
            // subtraction would wrap round and compare would throw.
            return e.size() >= std::string(c.want).size() && e.compare(e.size() - std::string(c.want).size(), std::string::npos, c.want) == 0;
        });
        EXPECT_TRUE(found) << c.name;
        EXPECT_EQ(errors.size(), 1u) << c.name << ": " << (errors.empty() ? "" : errors[0]);
    }
}
