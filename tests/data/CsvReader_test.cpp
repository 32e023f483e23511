/*
 * Feeds literal CSV text to CsvReader::Parse and checks what comes back: field texts, field
 * positions and fault messages. Texts reduces the records to nested string vectors, so that whole
 * results can be compared at once. Good input must return true and leave the error list empty;
 * each faulty input must return false with exactly one message.
 */
#include "data/CsvReader.hpp"

#include <gtest/gtest.h>

namespace {

std::vector<std::vector<std::string>> Texts(const std::vector<CsvRecord>& recs) {
    std::vector<std::vector<std::string>> out;
    for (const auto& r : recs) {
        out.emplace_back();
        for (const auto& f : r.fields) out.back().push_back(f.text);
    }
    return out;
}

}  // namespace

TEST(CsvReader, SplitsRecordsAndUnquotes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::vector<std::string>> want;
    };
    // In the BOM case the literal is split before `a,b` because a hex escape takes in every hex
    // digit that follows, and `a` is one.
    const Case cases[] = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF and no final newline", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"leading BOM", "\xEF\xBB\xBF" "a,b\n", {{"a", "b"}}},
        {"quoted comma and doubled quote", "\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
        {"newline inside quotes", "\"one\ntwo\",3\n", {{"one\ntwo", "3"}}},
        {"CRLF inside quotes reads as LF", "\"one\r\ntwo\",3\r\n", {{"one\ntwo", "3"}}},
        {"empty fields", ",,\n", {{"", "", ""}}},
        {"trailing blank lines ignored", "a,b\n\n\n", {{"a", "b"}}},
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> recs;
        std::vector<std::string> errors;
        EXPECT_TRUE(CsvReader::Parse(c.text, "t.csv", recs, errors)) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name;
        EXPECT_EQ(Texts(recs), c.want) << c.name;
    }
}

TEST(CsvReader, PositionsCountCharactersAndQuotedLines) {
    std::vector<CsvRecord> recs;
    std::vector<std::string> errors;
    ASSERT_TRUE(CsvReader::Parse("\xEF\xBB\xBF名字,b\n\"x\ny\",灵果,z\n", "t.csv", recs, errors));
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].fields[1].column, 4);  // two CJK characters and a comma, BOM not counted
    EXPECT_EQ(recs[1].line, 2);
    EXPECT_EQ(recs[1].fields[1].line, 3);  // after the quoted newline
    EXPECT_EQ(recs[1].fields[1].column, 4);
    EXPECT_EQ(recs[1].fields[2].column, 7);
}

TEST(CsvReader, ReportsFaultsWithFileLineColumn) {
    struct Case {
        std::string text;
        std::string want;
    };
    // An unclosed field is reported where its quote opens (column 3), not at the end of the text.
    // The other faults point at the offending character itself: in `1,"x"y` the `y` is the sixth.
    const Case cases[] = {
        {"a,b\n1,\"open\n", "t.csv:2:3: quoted field is not closed"},
        {"a,b\n1,\"x\"y\n", "t.csv:2:6: unexpected text after a closing quote"},
        {"a,b\n1,x\"y\n", "t.csv:2:4: quote inside an unquoted field"},
        {"a,b\r1,2\n", "t.csv:1:4: stray carriage return"},
    };
    for (const auto& c : cases) {
        std::vector<CsvRecord> recs;
        std::vector<std::string> errors;
        EXPECT_FALSE(CsvReader::Parse(c.text, "t.csv", recs, errors)) << c.text;
        // ASSERT, because the next line reads the first message and must not run on an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0], c.want);
    }
}
