/*
 * Feeds argument lists to CommandLine::Parse through a small helper and checks the parsed fields,
 * the defaults and the error texts. Every test starts from a fresh CommandLine, so no value
 * carries over from another parse. The refused lines sit in a table that pairs each with a word
 * its error must contain.
 */
#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool ParseArgs(std::vector<std::string> args, CommandLine& out, std::string& error) {
    // The first entry stands for the program name, as in a real argv. The other pointers refer to
    // strings in args, which must not change until Parse returns.
    std::vector<const char*> argv{"lingka"};
    for (auto& a : args) argv.push_back(a.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), out, error);
}

}  // namespace

TEST(CommandLine, AcceptsEveryOption) {
    CommandLine cl;
    std::string error;
    // Mixes both spellings, a value as the next argument and a value after an equals sign.
    ASSERT_TRUE(ParseArgs({"--headless", "--script", "s.txt", "--seed", "42", "--data-dir", "d", "--assets", "a",
                           "--reward=fail", "--tables", "t"},
                          cl, error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.script, "s.txt");
    ASSERT_TRUE(cl.seed.has_value());
    EXPECT_EQ(*cl.seed, 42u);
    EXPECT_EQ(cl.dataDir, "d");
    EXPECT_EQ(cl.assetsDir, "a");
    EXPECT_EQ(cl.reward, "fail");
    EXPECT_EQ(cl.tables, "t");
}

TEST(CommandLine, DefaultsWithNoArguments) {
    CommandLine cl;
    std::string error;
    ASSERT_TRUE(ParseArgs({}, cl, error));
    EXPECT_FALSE(cl.headless);
    EXPECT_FALSE(cl.seed.has_value());
    // Unlike the other options checked here, the reward has a non-empty default.
    EXPECT_EQ(cl.reward, "succeed");
    EXPECT_TRUE(cl.script.empty());
}

TEST(CommandLine, RejectsBadLinesWithAReason) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Covers unknown options, missing or malformed values, a value given to a plain switch, and
    // combinations. A seed such as 12x must fail as a whole and not be read as 12, while
    // --headless alone is refused with a message naming --script.
    const std::vector<Case> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed"},
        {{"--seed", "abc"}, "abc"},
        {{"--seed", "-3"}, "-3"},
        {{"--seed", "12x"}, "12x"},
        {{"--reward", "maybe"}, "maybe"},
        {{"--headless"}, "--script"},
        {{"--autoplay", "--script", "x"}, "--autoplay"},
        {{"--screenshot", "a.png"}, "--script"},
        {{"--script="}, "--script"},
        {{"--headless=1", "--script", "x"}, "--headless"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        CommandLine cl;
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_FALSE(ParseArgs(c.args, cl, error)) << joined;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << joined << "-> " << error;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    std::string u = CommandLine::Usage();
    // Checks only that the names occur, so the wording and layout of the text may change freely.
    for (const char* opt : {"--headless", "--script", "--seed", "--data-dir", "--assets", "--reward", "--autoplay",
                            "--check-data", "--screenshot"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
