/*
 * Checks text markup, colours, sprite atlases and screen layout as plain data, without drawing
 * anything. Describe flattens coloured text runs into one string, so that the parser and the
 * visible-length limiter can both be compared with short literals. The atlas test writes its own
 * files to a temporary folder, and the layout test builds a canvas with one panel.
 */
#include "platform/Render.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

using namespace lk;
namespace fs = std::filesystem;

namespace {
const Color kBase{10, 20, 30, 255};
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (auto& r : runs) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "[%02X%02X%02X%02X]", r.color.r, r.color.g, r.color.b, r.color.a);
        out += buf + r.text;
    }
    return out;
}
}  // namespace

TEST(RichText, ParsesColourTags) {
    // Closing a nested colour returns to the enclosing one, not to the base: after blue ends, the
    // text is red again. A tag that can't be understood stays visible as text, and an unclosed one
    // colours the rest.
    struct Row {
        const char* in;
        const char* want;
    } rows[] = {
        {"plain", "[0A141EFF]plain"},
        {"a<color=#C83434>红</color>b", "[0A141EFF]a[C83434FF]红[0A141EFF]b"},
        {"<color=#58B64E80>x</color>", "[58B64E80]x"},
        {"<color=red>r<color=blue>b</color>r</color>", "[FF0000FF]r[0000FFFF]b[FF0000FF]r"},
        {"<color=\"green\">g</color>", "[008000FF]g"},
        {"<b>bold</b>", "[0A141EFF]<b>bold</b>"},           // unknown tags stay text
        {"<color=#XYZ>no</color>", "[0A141EFF]<color=#XYZ>no</color>"},
        {"</color>stray", "[0A141EFF]</color>stray"},
        {"open <color=red>never closed", "[0A141EFF]open [FF0000FF]never closed"},
        {"a < b", "[0A141EFF]a < b"},
        {"", ""},
    };
    for (auto& r : rows) EXPECT_EQ(Describe(ParseRichText(r.in, kBase)), r.want) << r.in;
}

TEST(RichText, StripLengthAndVisibleLimit) {
    const std::string text = "第<color=#C8461B>十二</color>年";
    EXPECT_EQ(StripRichText(text), "第十二年");
    EXPECT_EQ(Utf8Length(StripRichText(text)), 4);
    auto runs = ParseRichText(text, kBase);
    // The limit counts characters over all runs, not bytes or runs: the first run uses one of the
    // two, so the second is cut to its first character. Zero shows nothing and a negative limit
    // shows everything.
    EXPECT_EQ(Describe(LimitVisible(runs, 2)), "[0A141EFF]第[C8461BFF]十");
    EXPECT_EQ(Describe(LimitVisible(runs, 0)), "");
    EXPECT_EQ(Describe(LimitVisible(runs, -1)), Describe(runs));
    EXPECT_EQ(Describe(LimitVisible(runs, 99)), Describe(runs));
}

TEST(Color, FromHex) {
    Color c;
    EXPECT_TRUE(Color::FromHex("#C8461B", c));
    EXPECT_EQ(c, (Color{0xC8, 0x46, 0x1B, 255}));
    EXPECT_TRUE(Color::FromHex("#00000080", c));
    EXPECT_EQ(c.a, 0x80);
    const char* bad[] = {"C8461B", "#C8461", "#GG461B", "", "#C8461B0", nullptr};
    for (const char* b : bad) EXPECT_FALSE(Color::FromHex(b, c)) << (b ? b : "null");
}

TEST(SpriteAtlas, LoadsFramesAndRejectsBadIndexes) {
    fs::path dir = fs::temp_directory_path() / ("lk_atlas_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "atlas");
    std::ofstream(dir / "atlas/good.json") << R"({"frames": {"card1": {"x": 0, "y": 4, "w": 110, "h": 130}}})";
    // Here x is a string instead of a number, and that one field must make the whole atlas fail to
    // load.
    std::ofstream(dir / "atlas/bad.json") << R"({"frames": {"card1": {"x": "0", "y": 4, "w": 110, "h": 130}}})";
    std::ofstream(dir / "atlas/broken.json") << R"({"frames": )";
    Engine engine;
    Assets::SetRoot(dir.string());
    SetLogToStderr(false);
    SpriteAtlas* good = Assets::LoadAtlas("atlas/good");
    ASSERT_NE(good, nullptr);
    const Sprite* s = good->GetSprite("card1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect, (RectI{0, 4, 110, 130}));
    EXPECT_EQ(good->GetSprite("card2"), nullptr);
    EXPECT_EQ(Assets::LoadAtlas("atlas/good"), good);  // cached
    EXPECT_EQ(Assets::LoadAtlas("atlas/bad"), nullptr);
    EXPECT_EQ(Assets::LoadAtlas("atlas/broken"), nullptr);
    EXPECT_EQ(Assets::LoadAtlas("atlas/missing"), nullptr);
    SetLogToStderr(true);
    // The cache is reached through static calls, so it is emptied before the folder it was filled
    // from is deleted.
    Assets::ClearCache();
    fs::remove_all(dir);
}

TEST(Graphic, ScreenRectAndCanvas) {
    Engine engine;
    auto* root = engine.scene().CreateObject("canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->mode = Canvas::Mode::ScreenSpace;
    auto* panel = engine.scene().CreateObject("panel", &root->transform());
    panel->transform().SetLocalPosition({640, 360, 0});
    panel->transform().SetLocalScale({2, 1, 1});
    auto* img = panel->AddComponent<Image>();
    img->size = {100, 50};
    Rect r = img->ScreenRect();
    // The rectangle is centred on the panel: the width of 100 * 2 = 200 puts x at 640 - 100 = 540,
    // and the height of 50 puts y at 360 - 25 = 335.
    EXPECT_NEAR(r.x, 540, 1e-4);
    EXPECT_NEAR(r.y, 335, 1e-4);
    EXPECT_NEAR(r.w, 200, 1e-4);
    EXPECT_NEAR(r.h, 50, 1e-4);
    EXPECT_EQ(img->canvas(), canvas);
}
