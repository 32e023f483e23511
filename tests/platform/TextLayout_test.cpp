/*
 * Checks line breaking, glyph positions and UTF-8 decoding without a font, by handing the layout a
 * measuring function that gives a fixed advance. Styled runs go in and laid lines come out, each
 * with its glyphs and width. Expected widths are therefore ten times a count of characters.
 */
#include "platform/sdl/TextLayout.hpp"

#include <gtest/gtest.h>

using lk::Color;
using lk::TextLayout;
using lk::TextRun;

namespace {

// Every character is 10 wide, so widths are easy to reason about.
float Fixed(char32_t) { return 10.f; }

// Joins the glyphs back into text per line, so breaks can be compared as strings; trailing spaces
// stay visible here.
std::vector<std::string> Lines(const std::vector<lk::LaidLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        std::string s;
        for (auto& g : l.glyphs) s += g.utf8;
        out.push_back(s);
    }
    return out;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"第1年", 0, {"第1年"}},
        {"天地玄黄道法", 40, {"天地玄黄", "道法"}},
        {"ab cd ef", 50, {"ab cd ", "ef"}},
        {"ab cd ef", 40, {"ab ", "cd ", "ef"}},
        {"abcdefgh", 30, {"abc", "def", "gh"}},  // one long word breaks anywhere
        {"一\n二三", 0, {"一", "二三"}},
        {"甲乙丙，丁", 30, {"甲乙", "丙，丁"}},  // the comma does not start a line
        {"", 30, {""}},
    };
    // Width 0 sets no limit, so only a newline breaks. At 50, "ab cd " holds six glyphs yet fits,
    // since its last space is not measured; at 40, "ab cd" would need 50, so each word gets its
    // own line.
    for (auto& c : cases) {
        auto lines = TextLayout::Layout({TextRun{c.text, Color{}}}, Fixed, c.width);
        EXPECT_EQ(Lines(lines), c.lines) << c.text;
        for (auto& l : lines)
            if (c.width > 0) {
                EXPECT_LE(l.width, c.width) << c.text;
            }
    }
}

TEST(TextLayout, KeepsColoursAndCountsEveryCharacter) {
    Color red{200, 52, 52, 255}, base{0, 0, 0, 255};
    auto lines = TextLayout::Layout({TextRun{"出售", base}, TextRun{"3", red}, TextRun{"\n张", base}}, Fixed, 0);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].glyphs.size(), 3u);
    // Indices run on across runs and lines: 0 and 1 for the first run, 2 for the digit, 3 for the
    // newline.
    EXPECT_EQ(lines[0].glyphs[2].color, red);
    EXPECT_NEAR(lines[0].glyphs[2].x, 20.f, 1e-4);
    EXPECT_NEAR(lines[0].width, 30.f, 1e-4);
    // The line break counts as a character, as the visible-character limit counts it.
    EXPECT_EQ(lines[1].glyphs[0].index, 4);
    EXPECT_EQ(lines[1].glyphs[0].color, base);
}

TEST(TextLayout, TrailingSpacesDoNotWidenALine) {
    auto lines = TextLayout::Layout({TextRun{"ab   ", Color{}}}, Fixed, 0);
    EXPECT_NEAR(lines[0].width, 20.f, 1e-4);
}

TEST(TextLayout, DecodesBrokenUtf8AsReplacement) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> codes;
    } cases[] = {
        {"a\xE5\xB9\xB4", {U'a', U'年'}},
        {"\xE5\xB9", {0xFFFD, 0xFFFD}},          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},          // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
        {"\xF0\x9F\x80\x84x", {0x1F004, U'x'}},
    };
    // Each byte that cannot be decoded yields its own U+FFFD, so three bad bytes give three codes,
    // not one.
    for (auto& c : cases) {
        std::vector<char32_t> got;
        for (auto& [code, bytes] : TextLayout::Decode(c.bytes)) got.push_back(code);
        EXPECT_EQ(got, c.codes);
    }
}
