/*
 * Checks that number text reads back as exactly the same double, that parsing refuses what JSON's
 * number grammar does not allow, and that quoting escapes special characters.
 */
#include "platform/Json.hpp"

#include <gtest/gtest.h>

TEST(JsonFloatText, ShortestTextThatReadsBack) {
    struct Case {
        double v;
        const char* text;
    };
    // Whole numbers keep ".0" in their text. The float 0.1f widened to double is not the double
    // 0.1, hence its long text.
    const Case cases[] = {{2, "2.0"},          {0.1, "0.1"},     {-3.5e-7, "-3.5e-07"}, {0, "0.0"},
                          {-1.5, "-1.5"},      {1e21, "1e+21"},  {static_cast<double>(0.1f), "0.10000000149011612"},
                          {123456.0, "123456.0"}};
    for (const auto& c : cases) {
        std::string text = lk::Json::FloatText(c.v);
        EXPECT_EQ(text, c.text);
        auto back = lk::Json::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, c.v) << text;
    }
}

TEST(JsonFloatText, StrictParse) {
    // 1e999 is well formed but too large for a double, so it is refused rather than read as
    // infinity.
    const char* bad[] = {"", "-", ".5", "5.", "1e", "01", "+1", " 1", "1 ", "inf", "nan", "0x10", "1e999", "1,5"};
    for (const char* t : bad) EXPECT_FALSE(lk::Json::ParseFloat(t).has_value()) << t;
    const char* good[] = {"0", "-0.25", "1E3", "2.5e-3", "10"};
    for (const char* t : good) EXPECT_TRUE(lk::Json::ParseFloat(t).has_value()) << t;
}

TEST(JsonQuote, EscapesControlsAndQuotes) {
    EXPECT_EQ(lk::Json::Quote("a\"b\\c\n\x01灵"), "\"a\\\"b\\\\c\\n\\u0001灵\"");
}
