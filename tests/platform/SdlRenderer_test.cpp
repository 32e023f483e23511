/*
 * Draws small scenes and checks the pixels that come out. Both fixtures keep one window for their
 * suite and a new scene for each test; a frame goes through DrawScene and Screenshot into a PNG,
 * which is read back. SdlRendererTest uses the software driver and looks at chosen points for
 * placement, order, fill, clipping and text. SdlRendererLookTest uses OpenGL and compares cards
 * drawn from cached looks with the same cards drawn in layers, while counters show the work done.
 * Points are on a 1280 by 720 screen, y up.
 */
#include "platform/sdl/SdlRenderer.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "platform/Ui.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlText.hpp"

using namespace lk;

namespace {

constexpr Color kRed{220, 30, 30, 255}, kBlue{30, 60, 220, 255}, kGreen{30, 200, 60, 255};
constexpr Color kWhite{255, 255, 255, 255}, kInk{20, 20, 20, 255};

// Alpha is not compared. The tolerance leaves room for rounding in blending and scaling.
bool Near(Color a, Color b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Per process: ctest runs the tests side by side.
std::string Temp(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

// An off-screen window (no display needed) drawn by the given render driver; null with the reason.
SdlPlatform* OpenWindow(const char* driver, std::string& why) {
    // The final 0 lets a driver chosen in the environment stand.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // no GL behind a software window
    SdlOptions o;
    o.vsync = false;
    // Ownership passes to the caller as a raw pointer; the fixtures keep it in a static and delete
    // it after their last test.
    return SdlPlatform::Create(o, &why).release();
}

// One window for the whole suite; every test draws its own scene into it.
class SdlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // In software: the same pixels on any machine, and no GL or X library whose own allocations
        // would read as leaks.
        platform_ = OpenWindow("software", skipReason_);
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    void SetUp() override {
        if (!platform_) GTEST_SKIP() << "no window: " << skipReason_;
        // The tests need calls that only the SDL renderer has, such as text(). The pointer is
        // borrowed from the platform and must not be deleted here.
        renderer_ = dynamic_cast<SdlRenderer*>(&platform_->renderer());
        ASSERT_NE(renderer_, nullptr);
        // The camera is shared and one test moves it, so each test puts it back. A half height of
        // 5 makes 720 / 10 = 72 screen points to a world unit.
        Camera::main().position = {0, 0, -10};
        Camera::main().orthographicSize = 5;
    }
    void TearDown() override {
        // Null after a skipped SetUp or a failed Draw.
        if (shot_) SDL_FreeSurface(shot_);
        std::error_code ec;
        for (const char* f : {"lk_renderer_shot.png", "lk_renderer_atlas.png"}) std::filesystem::remove(Temp(f), ec);
    }

    // Children of this canvas are placed in screen points, with (0, 0) at the bottom left.
    GameObject* ScreenCanvas(int order = 0) {
        GameObject* go = scene_.CreateObject("canvas");
        auto* c = go->AddComponent<Canvas>();
        c->mode = Canvas::Mode::ScreenSpace;
        c->sortingOrder = order;
        return go;
    }
    // The position is the centre of the box: at x 1000 and 200 wide, it covers 900 to 1100. Under
    // a world canvas the same numbers are world units.
    Image* Box(GameObject* parent, Vec2 at, Vec2 size, Color color) {
        GameObject* go = scene_.CreateObject("box", &parent->transform());
        go->transform().SetLocalPosition(at);
        auto* img = go->AddComponent<Image>();
        img->size = size;
        img->color = color;
        return img;
    }
    Label* Text(GameObject* parent, const char* name, Vec2 at, std::string text, Vec2 size, float fontSize,
                Color color) {
        GameObject* go = scene_.CreateObject(name, &parent->transform());
        go->transform().SetLocalPosition(at);
        auto* label = go->AddComponent<Label>();
        label->text = std::move(text);
        label->size = size;
        label->fontSize = fontSize;
        label->color = color;
        return label;
    }
    // Draws and reads back the frame; a failure leaves no frame, and every pixel then reads as none.
    void Draw() {
        if (shot_) SDL_FreeSurface(shot_);
        // Cleared before drawing, so a failure below cannot leave the previous frame to be read as
        // the new one.
        shot_ = nullptr;
        renderer_->DrawScene(scene_);
        std::string path = Temp("lk_renderer_shot.png");
        // A failed assert only leaves Draw; the test itself goes on, which is why At must cope
        // without a frame.
        ASSERT_TRUE(renderer_->Screenshot(path));
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr);
        // One fixed layout, so At can pick the channels out by shifts whatever format the PNG was
        // loaded in.
        shot_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(shot_, nullptr);
        // Frame pixels per screen point. Reads are scaled by it, so the tests can keep to screen
        // points.
        k_ = shot_->w / kScreenWidth;
    }
    // Pixel at a screen point (y up).
    Color At(float x, float y) const {
        if (!shot_) return {};
        // Rows count down from the top, so y is flipped: at scale 1, y 5 is row 715. The clamp
        // below brings y 0, which gives row 720, back to the last row, 719.
        int px = static_cast<int>(x * k_), py = static_cast<int>((kScreenHeight - y) * k_);
        px = std::clamp(px, 0, shot_->w - 1);
        py = std::clamp(py, 0, shot_->h - 1);
        // The pitch is in bytes and may include padding, hence the division by 4 instead of using
        // the width.
        Uint32 v = static_cast<const Uint32*>(shot_->pixels)[py * (shot_->pitch / 4) + px];
        return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), Uint8(v >> 24)};
    }
    // Pixels darker than the threshold inside a screen box.
    int DarkPixels(Rect r, int threshold = 90) const {
        int n = 0;
        // Steps of one frame pixel, so the count follows the real pixels at any scale.
        for (float y = r.y; y < r.y + r.h; y += 1 / k_)
            for (float x = r.x; x < r.x + r.w; x += 1 / k_) {
                Color c = At(x, y);
                if ((c.r + c.g + c.b) / 3 < threshold) ++n;
            }
        return n;
    }

    static SdlPlatform* platform_;
    static std::string skipReason_;
    SdlRenderer* renderer_ = nullptr;
    Scene scene_;
    SDL_Surface* shot_ = nullptr;
    float k_ = 1;
};
SdlPlatform* SdlRendererTest::platform_ = nullptr;
std::string SdlRendererTest::skipReason_;

}  // namespace

TEST_F(SdlRendererTest, DrawsSpriteImageAndChineseLabel) {
    // A two-colour atlas: the sprite takes its left half.
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 32, 32}, right{32, 0, 32, 32};
    // The halves differ in colour, so a sprite that ignored its rectangle would show blue where
    // red is expected.
    SDL_FillRect(atlas, &left, SDL_MapRGBA(atlas->format, kRed.r, kRed.g, kRed.b, 255));
    SDL_FillRect(atlas, &right, SDL_MapRGBA(atlas->format, kBlue.r, kBlue.g, kBlue.b, 255));
    std::string png = Temp("lk_renderer_atlas.png");
    ASSERT_EQ(IMG_SavePNG(atlas, png.c_str()), 0);
    SDL_FreeSurface(atlas);
    int tex = renderer_->LoadTexture(png);
    ASSERT_GE(tex, 0);
    EXPECT_EQ(renderer_->LoadTexture("/nonexistent/atlas.png"), -1);
    Sprite sprite{"red", tex, RectI{0, 0, 32, 32}};

    GameObject* card = scene_.CreateObject("card");
    card->transform().SetLocalPosition({-4, 0, 0});
    auto* sr = card->AddComponent<SpriteRenderer>();
    // Only a pointer is stored, so the sprite has to outlive the draws that use it.
    sr->sprite = &sprite;

    GameObject* hud = ScreenCanvas();
    Box(hud, {1000, 600}, {200, 100}, kGreen);
    Box(hud, {640, 150}, {300, 100}, kWhite);
    Text(hud, "GameView.yearText", {640, 150}, "第1年", {300, 100}, 48, kInk);
    Draw();

    EXPECT_TRUE(Near(At(5, 5), SdlRenderer::kBackground)) << "the table colour behind everything";
    // The card: 1.1 x 1.3 world units at x = -4, 72 pixels a unit.
    EXPECT_TRUE(Near(At(640 - 4 * 72, 360), kRed));
    // Half of 1.1 units is 39.6 points, so 45 to the right is just off the card.
    EXPECT_TRUE(Near(At(640 - 4 * 72 + 45, 360), SdlRenderer::kBackground));
    EXPECT_TRUE(Near(At(1000, 600), kGreen));
    // The box ends at x 1100 and y 650: this point is just inside, the next one just outside.
    EXPECT_TRUE(Near(At(1095, 640), kGreen));
    EXPECT_TRUE(Near(At(1105, 600), SdlRenderer::kBackground));
    // Glyphs in the label's box, the white panel around them untouched.
    EXPECT_GT(DarkPixels({560, 125, 160, 50}), 150);
    // The panel covers 490 to 790 by 100 to 200, so these two points lie near opposite corners,
    // clear of the text.
    EXPECT_TRUE(Near(At(500, 110), kWhite));
    EXPECT_TRUE(Near(At(780, 190), kWhite));
}

TEST_F(SdlRendererTest, SortingOrderThenHierarchyThenScreenOnTop) {
    Sprite plain{"plain", -1, {}};
    (void)plain;
    GameObject* a = scene_.CreateObject("a");
    GameObject* b = scene_.CreateObject("b");
    // The canvas mode is left alone, which gives world units: x -3 lands at 640 - 216 = 424.
    auto* ca = a->AddComponent<Canvas>();
    auto* cb = b->AddComponent<Canvas>();
    Box(a, {-3, 0}, {1, 1}, kRed);
    Box(b, {-3, 0}, {1, 1}, kBlue);
    Box(a, {3, 0}, {1, 1}, kRed);
    Box(b, {3, 0}, {1, 1}, kBlue);
    ca->sortingOrder = 5;  // over b although b comes later
    cb->sortingOrder = 1;
    // Its order is below both world canvases, so if order alone decided, the green box would be
    // hidden.
    GameObject* hud = ScreenCanvas(-10);
    Box(hud, {640 + 3 * 72, 360}, {20, 20}, kGreen);
    Draw();
    EXPECT_TRUE(Near(At(640 - 3 * 72, 360), kRed));
    // 20 points aside is past the green box, which reaches 10, but still in the red one, which
    // reaches 36.
    EXPECT_TRUE(Near(At(640 + 3 * 72 + 20, 360), kRed));
    EXPECT_TRUE(Near(At(640 + 3 * 72, 360), kGreen)) << "screen canvases draw over the world";

    ca->sortingOrder = 1;  // a tie: the later object in the hierarchy wins
    Draw();
    EXPECT_TRUE(Near(At(640 - 3 * 72, 360), kBlue));
}

TEST_F(SdlRendererTest, InactiveObjectsDisabledComponentsAndClearColoursAreNotDrawn) {
    GameObject* hud = ScreenCanvas();
    // Four ways to be invisible, each in its own place so a failure names the culprit by x: an
    // inactive object, a disabled component, zero alpha and, further down, a disabled canvas.
    Box(hud, {200, 200}, {50, 50}, kRed)->gameObject()->SetActive(false);
    Box(hud, {400, 200}, {50, 50}, kRed)->SetEnabled(false);
    Box(hud, {600, 200}, {50, 50}, Color{220, 30, 30, 0});
    Image* half = Box(hud, {800, 200}, {50, 50}, Color{255, 255, 255, 128});
    GameObject* hidden = ScreenCanvas();
    Box(hidden, {1000, 200}, {50, 50}, kRed);
    hidden->GetComponent<Canvas>()->SetEnabled(false);
    Draw();
    for (float x : {200.f, 400.f, 600.f, 1000.f}) EXPECT_TRUE(Near(At(x, 200), SdlRenderer::kBackground)) << x;
    Color h = At(800, 200);
    Color bg = SdlRenderer::kBackground;
    // Alpha 128 of 255 is about a half, so white over the table colour gives their average.
    EXPECT_TRUE(Near(h, Color{Uint8((255 + bg.r) / 2), Uint8((255 + bg.g) / 2), Uint8((255 + bg.b) / 2), 255}))
        << "half alpha blends";
    (void)half;
}

TEST_F(SdlRendererTest, FillAmount) {
    GameObject* hud = ScreenCanvas();
    // Covers x 100 to 300. Half of it, filled from the left, ends at 200, so 150 is green and 250
    // is not.
    Image* h = Box(hud, {200, 360}, {200, 100}, kGreen);
    h->fillMethod = Image::FillMethod::Horizontal;
    h->fillAmount = 0.5f;
    // Covers y 310 to 410. A quarter from the bottom ends at 335, between the two points checked.
    Image* v = Box(hud, {640, 360}, {200, 100}, kGreen);
    v->fillMethod = Image::FillMethod::Vertical;
    v->fillAmount = 0.25f;
    // Covers 900 to 1100 by 260 to 460. The points checked lie in three different quarters, so a
    // turn that starts elsewhere or runs the other way shows up.
    Image* r = Box(hud, {1000, 360}, {200, 200}, kGreen);
    r->fillMethod = Image::FillMethod::Radial360;
    r->fillAmount = 0.25f;
    Image* none = Box(hud, {640, 600}, {100, 50}, kGreen);
    none->fillMethod = Image::FillMethod::Horizontal;
    none->fillAmount = 0;
    Draw();
    EXPECT_TRUE(Near(At(150, 360), kGreen));
    EXPECT_TRUE(Near(At(250, 360), SdlRenderer::kBackground));
    EXPECT_TRUE(Near(At(640, 320), kGreen));  // the bottom quarter
    EXPECT_TRUE(Near(At(640, 345), SdlRenderer::kBackground));
    EXPECT_TRUE(Near(At(1050, 410), kGreen));  // a quarter turn from 12 o'clock: the top right
    EXPECT_TRUE(Near(At(950, 410), SdlRenderer::kBackground));
    EXPECT_TRUE(Near(At(1050, 310), SdlRenderer::kBackground));
    EXPECT_TRUE(Near(At(640, 600), SdlRenderer::kBackground));
}

TEST_F(SdlRendererTest, WorldCanvasUsesWorldUnitsAndTheCamera) {
    GameObject* card = scene_.CreateObject("card");
    card->AddComponent<Canvas>();
    card->transform().SetLocalPosition({2, 0, 0});
    Box(card, {0, 0}, {1, 1}, kBlue);
    Draw();
    // 2 units are 144 points and half the box is 36, so 30 from its centre is inside and 42 is
    // outside.
    EXPECT_TRUE(Near(At(640 + 144 + 30, 360 + 30), kBlue));
    EXPECT_TRUE(Near(At(640 + 144 + 42, 360), SdlRenderer::kBackground));

    Camera::main().position = {2, 0, -10};  // the camera follows: the card is now in the middle
    Draw();
    EXPECT_TRUE(Near(At(640, 360), kBlue));
}

TEST_F(SdlRendererTest, ScrollViewClipsItsContent) {
    GameObject* hud = ScreenCanvas();
    Image* view = Box(hud, {300, 300}, {100, 100}, kWhite);
    view->gameObject()->AddComponent<ScrollRect>();
    // Parented to the view, and taller than it: unclipped, the content would cover y 150 to 450
    // and paint the point checked at y 400. The view itself ends at 350.
    GameObject* content = scene_.CreateObject("content", &view->transform());
    auto* img = content->AddComponent<Image>();
    img->size = {100, 300};
    img->color = kBlue;
    Draw();
    EXPECT_TRUE(Near(At(300, 300), kBlue));
    EXPECT_TRUE(Near(At(300, 400), SdlRenderer::kBackground)) << "outside the view's box";
}

TEST_F(SdlRendererTest, UnchangedLabelsAreNotRasterisedAgain) {
    GameObject* hud = ScreenCanvas();
    Box(hud, {640, 360}, {400, 120}, kWhite);
    auto* label = Text(hud, "label", {640, 360}, "第1年", {400, 120}, 60, kInk);
    SdlText& text = renderer_->text();
    Draw();
    if (text.fontPath().empty()) GTEST_SKIP() << "no CJK font on this machine";
    // The first draw has made the raster, so the count from here on shows only extra work.
    uint64_t after = text.rasterCount();
    int full = DarkPixels({440, 300, 400, 120});
    Draw();
    Draw();
    EXPECT_EQ(text.rasterCount(), after);
    label->color.a = 200;  // fading costs no new raster either
    Draw();
    EXPECT_EQ(text.rasterCount(), after);
    label->color.a = 255;

    label->maxVisibleCharacters = 1;
    Draw();
    // Hiding characters changes the picture of the text, so exactly one new raster is due.
    EXPECT_EQ(text.rasterCount(), after + 1);
    int first = DarkPixels({440, 300, 400, 120});
    EXPECT_GT(first, 0);
    EXPECT_LT(first, full);
    // Showing more characters keeps the first where it was: the layout is of the whole text.
    EXPECT_EQ(DarkPixels({440, 300, 200, 120}) > 0, true);
}

TEST_F(SdlRendererTest, RichTextColoursTheTaggedRun) {
    GameObject* hud = ScreenCanvas();
    Text(hud, "label", {640, 360}, "<color=#C83434>红红红</color>", {600, 120}, 80, kWhite);
    Draw();
    if (renderer_->text().fontPath().empty()) GTEST_SKIP() << "no CJK font on this machine";
    int red = 0, white = 0;
    for (float y = 300; y < 420; y += 1)
        for (float x = 340; x < 940; x += 1) {
            Color c = At(x, y);
            // The tag's colour is 200, 52, 52, well within these limits; blended glyph edges may
            // match neither test.
            if (c.r > 150 && c.g < 90 && c.b < 90) ++red;
            if (c.r > 200 && c.g > 200 && c.b > 200) ++white;
        }
    EXPECT_GT(red, 200);
    // The label's own colour is white, so a single white pixel would mean text drawn outside the
    // tagged run.
    EXPECT_EQ(white, 0) << "the tags are not drawn as text";
}

TEST_F(SdlRendererTest, LabelsAlignInTheirBoxBoldOrNot) {
    struct Case {
        TextAlign align;
        bool bold;
    } cases[] = {{TextAlign::Left, false},  {TextAlign::Center, false}, {TextAlign::Right, false},
                 {TextAlign::Left, true},   {TextAlign::Center, true},  {TextAlign::Right, true}};
    GameObject* hud = ScreenCanvas();
    Box(hud, {640, 360}, {600, 100}, kWhite);
    // The label's box runs from x 390 to 890, which gives the edges expected below. One label is
    // reused, so each change of align or bold must take effect on the next draw.
    auto* label = Text(hud, "label", {640, 360}, "开始游戏", {500, 80}, 40, kInk);
    for (auto& c : cases) {
        label->align = c.align;
        label->bold = c.bold;
        Draw();
        if (renderer_->text().fontPath().empty()) GTEST_SKIP() << "no CJK font on this machine";
        // Reversed extremes: the first dark pixel replaces both, and with none at all the assert
        // below fails.
        float left = 1e9f, right = -1e9f;
        // The scan stays inside the white panel, so the background around it cannot pass for text.
        for (float y = 330; y < 390; y += 1)
            for (float x = 345; x < 935; x += 1)
                if (Color p = At(x, y); (p.r + p.g + p.b) / 3 < 90) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_LT(left, right);
        // The room of 12 is for the blank margins at the sides of the glyphs.
        EXPECT_NEAR(right - left, 160.f, 12.f) << "four glyphs of 40";
        switch (c.align) {
            case TextAlign::Left: EXPECT_NEAR(left, 390.f, 6.f) << "bold " << c.bold; break;
            case TextAlign::Center: EXPECT_NEAR((left + right) / 2, 640.f, 4.f) << "bold " << c.bold; break;
            case TextAlign::Right: EXPECT_NEAR(right, 890.f, 6.f) << "bold " << c.bold; break;
        }
    }
}

TEST_F(SdlRendererTest, LongTextWrapsInsideTheBox) {
    GameObject* hud = ScreenCanvas();
    // The panel runs from x 340 to 940 and the label's box from 540 to 740. The strips at both
    // sides are therefore white unless text spills over; unwrapped, 26 glyphs of 30 would need
    // 780.
    Box(hud, {640, 360}, {600, 300}, kWhite);
    // 26 glyphs of 30: five lines of six
    auto* label = Text(hud, "label", {640, 360}, "在商店购买一个天地玄黄卡包在商店购买一个天地玄黄卡包",
                       {200, 200}, 30, kInk);
    label->align = TextAlign::Left;
    Draw();
    if (renderer_->text().fontPath().empty()) GTEST_SKIP() << "no CJK font on this machine";
    EXPECT_EQ(DarkPixels({345, 215, 190, 290}), 0) << "nothing left of the box";
    EXPECT_EQ(DarkPixels({745, 215, 190, 290}), 0) << "nothing right of the box";
    EXPECT_GT(DarkPixels({540, 390, 200, 60}), 0) << "a first line above the middle";
    EXPECT_GT(DarkPixels({540, 270, 200, 60}), 0) << "a last line below it";
}

// ---- The card look cache (needs a renderer with render targets and a premultiplied blend: GL) ----

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines a macro for the address sanitizer, while Clang answers through __has_feature. The
// second test is nested because a compiler without __has_feature could not parse it in the same
// condition.
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// Compares cached drawing with plain layers. The renderer, its cache and its counters last for the
// whole suite, so tests measure counters as differences or between their own frames, not from
// zero.
class SdlRendererLookTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Leaves no window; SetUp checks the same flag first, so the skip gives this reason and
        // not a missing window.
        if (kLeakChecked) return;  // the GL driver's own allocations, freed by no one, read as leaks
        platform_ = OpenWindow("opengl", skipReason_);
    }
    static void TearDownTestSuite() {
        delete platform_;
        platform_ = nullptr;
    }
    void SetUp() override {
        if (kLeakChecked) GTEST_SKIP() << "needs a GL renderer, whose driver leaks under the leak checker";
        if (!platform_) GTEST_SKIP() << "no window: " << skipReason_;
        renderer_ = dynamic_cast<SdlRenderer*>(&platform_->renderer());
        ASSERT_NE(renderer_, nullptr);
        Camera::main().position = {0, 0, -10};
        Camera::main().orthographicSize = 5;
        // Card faces with soft (half-transparent) edges, so the premultiplied atlas is put to the test,
        // and opaque within them, so cards hide what they cover.
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 256, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        // Each half gets a 10-pixel translucent border around an opaque square. FillRect writes
        // alpha as it is and does not blend, so the dot leaves a translucent patch inside the blue
        // square.
        SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 250, 250, 250, 90));
        SDL_Rect left{10, 10, 108, 108}, right{138, 10, 108, 108}, dot{176, 48, 32, 32};
        SDL_FillRect(atlas, &left, SDL_MapRGBA(atlas->format, kRed.r, kRed.g, kRed.b, 255));
        SDL_FillRect(atlas, &right, SDL_MapRGBA(atlas->format, kBlue.r, kBlue.g, kBlue.b, 255));
        SDL_FillRect(atlas, &dot, SDL_MapRGBA(atlas->format, 255, 255, 0, 160));
        std::string png = Temp("lk_look_atlas.png");
        ASSERT_EQ(IMG_SavePNG(atlas, png.c_str()), 0);
        SDL_FreeSurface(atlas);
        int tex = renderer_->LoadTexture(png);
        ASSERT_GE(tex, 0);
        red_ = {"red", tex, RectI{0, 0, 128, 128}};
        blue_ = {"blue", tex, RectI{128, 0, 128, 128}};
        // Asked last, when the renderer is ready; without an active cache both ways of drawing
        // would be the same and the tests would prove nothing.
        if (!renderer_->lookCacheActive()) GTEST_SKIP() << "this renderer draws no looks";
    }
    void TearDown() override {
        // The renderer is shared with the next test, so the cache is handed on switched on.
        if (renderer_) renderer_->SetLookCache(true);
        std::error_code ec;
        for (const char* f : {"lk_look_shot.png", "lk_look_atlas.png"}) std::filesystem::remove(Temp(f), ec);
    }

    // Pointers into the scene, which owns the objects. They let a test change one part of a card,
    // and are dead once the card is destroyed.
    struct Card {
        GameObject* root;
        SpriteRenderer* face;
        Image* picture;
        Image* badge;
        Label* name;
    };
    // As the table's cards are made: a sprite, and under it a world canvas with a picture, a badge
    // and a name.
    Card MakeCard(Vec2 at, int order = 0) {
        Card c{};
        c.root = scene_.CreateObject("card");
        c.root->transform().SetLocalPosition(at);
        c.face = c.root->AddComponent<SpriteRenderer>();
        c.face->sprite = &red_;
        // Face and canvas share one order, so the canvas, later in the hierarchy, lies over its
        // own face, and a card with a higher order covers both.
        c.face->sortingOrder = order;
        GameObject* canvas = scene_.CreateObject("card.canvas", &c.root->transform());
        canvas->AddComponent<Canvas>()->sortingOrder = order;
        GameObject* pic = scene_.CreateObject("picture", &canvas->transform());
        pic->transform().SetLocalPosition({0, 0.05f, 0});
        c.picture = pic->AddComponent<Image>();
        c.picture->sprite = &blue_;
        c.picture->size = {0.6f, 0.5f};
        GameObject* badge = scene_.CreateObject("badge", &canvas->transform());
        // The badge spans x 0.13 to 0.55 and y -0.63 to -0.37, so it stays within the 1.1 by 1.3
        // face.
        badge->transform().SetLocalPosition({0.34f, -0.5f, 0});
        c.badge = badge->AddComponent<Image>();
        c.badge->size = {0.42f, 0.26f};
        c.badge->color = kGreen;
        GameObject* name = scene_.CreateObject("name", &canvas->transform());
        name->transform().SetLocalPosition({0, 0.5f, 0});
        c.name = name->AddComponent<Label>();
        // Cards made here are alike apart from place and order, so they share one look until a
        // test changes a part.
        c.name->text = "灵谷";
        c.name->size = {1.0f, 0.22f};
        c.name->fontSize = 0.19f;
        c.name->color = kInk;
        return c;
    }

    // The frame as the screenshot reads it back (drawn again from the last scene, as the game does).
    std::vector<Uint32> Shot() {
        renderer_->DrawScene(scene_);
        std::string path = Temp("lk_look_shot.png");
        // An EXPECT, since the fatal asserts cannot be used in a function that returns a value. A
        // failed read gives an empty frame.
        EXPECT_TRUE(renderer_->Screenshot(path));
        std::vector<Uint32> px;
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0)) {
                w_ = c->w;
                for (int y = 0; y < c->h; ++y) {
                    // Rows are copied one at a time because the pitch may be wider than the pixels
                    // of a row.
                    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
                    px.insert(px.end(), row, row + c->w);
                }
                SDL_FreeSurface(c);
            }
            SDL_FreeSurface(s);
        }
        EXPECT_FALSE(px.empty());
        return px;
    }
    // Every card drawn layer by layer.
    std::vector<Uint32> Layered() {
        // The reference to compare with. Switching the cache off and on must not discard looks:
        // the tests that count renders across this call rely on it.
        renderer_->SetLookCache(false);
        auto px = Shot();
        renderer_->SetLookCache(true);
        return px;
    }
    // Pixels that differ by more than the atlas's rounding (one step of premultiplied 8 bits).
    static int Differences(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
        // Frames of unlike size give -1, which fails a check for 0; a check with an upper limit
        // must rule it out separately.
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int shift : {0, 8, 16})
                if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 2) {
                    ++n;
                    // A pixel counts once, however many of its channels differ. Alpha is left out
                    // of the shifts.
                    break;
                }
        return n;
    }
    Color Pixel(const std::vector<Uint32>& px, float x, float y) const {
        int k = w_ / static_cast<int>(kScreenWidth);
        size_t i = static_cast<size_t>(static_cast<int>((kScreenHeight - y) * k) * w_ + static_cast<int>(x * k));
        // A point outside the frame, or an empty frame, reads as black instead of past the end.
        Uint32 v = i < px.size() ? px[i] : 0;
        return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
    }

    static SdlPlatform* platform_;
    static std::string skipReason_;
    SdlRenderer* renderer_ = nullptr;
    Scene scene_;
    Sprite red_, blue_;
    int w_ = 0;
};
SdlPlatform* SdlRendererLookTest::platform_ = nullptr;
std::string SdlRendererLookTest::skipReason_;

}  // namespace

TEST_F(SdlRendererLookTest, CachedCardsLookAsTheirLayersAndAreDrawnOnce) {
    // Overlapping cards on whole pixels (72 a unit), a plain sprite between two of them in the order.
    MakeCard({-2, 0});
    // A quarter unit is 18 points, so this card too lies on whole pixels and has to match its
    // layers with no shift.
    MakeCard({3, 0.25f});
    MakeCard({-1, 0}, 5);
    GameObject* between = scene_.CreateObject("between");
    between->transform().SetLocalPosition({-1.5f, 0, 0});
    auto* sr = between->AddComponent<SpriteRenderer>();
    sr->sprite = &blue_;
    sr->sortingOrder = 3;
    auto layered = Layered();

    // Read after Layered, so whatever that call did is not counted.
    uint64_t before = renderer_->lookRenders();
    auto first = Shot();  // new looks wait a frame
    EXPECT_EQ(renderer_->lookRenders(), before);
    EXPECT_EQ(Differences(first, layered), 0);
    auto cached = Shot();
    EXPECT_EQ(renderer_->lookRenders(), before + 1) << "three cards of one look: drawn once";
    EXPECT_EQ(Differences(cached, layered), 0);
    // The sprite of order 3 over the first card's face, the card of order 5 over the sprite.
    EXPECT_TRUE(Near(Pixel(cached, 640 - 138, 360 + 25), kBlue));
    // This point is 28 left of the card of order 5, past its picture, which reaches 21.6, and 8
    // right of the plain sprite's centre. Red here means the card covers the sprite.
    EXPECT_TRUE(Near(Pixel(cached, 640 - 72 - 28, 360 - 10), kRed));
    for (int i = 0; i < 3; ++i) Shot();
    EXPECT_EQ(renderer_->lookRenders(), before + 1) << "an unchanged table draws no look again";
}

TEST_F(SdlRendererLookTest, ACardUnderAnotherIsLeftOutWhereItCannotShow) {
    MakeCard({0, 0});
    // The first frame only notes the new look; the second draws from it, so lookPixels then holds
    // the cost of a single card.
    Shot();
    Shot();
    uint64_t one = renderer_->lookPixels();
    ASSERT_GT(one, 0u);
    // A pile: the same card again on top of it, and one a little aside on top of both; a cloth under
    // them, drawn only where no face hides it.
    MakeCard({0, 0});
    // 18 points aside in both directions, so a strip of the pile below stays visible and must
    // still be drawn.
    MakeCard({0.25f, -0.25f});
    GameObject* cloth = scene_.CreateObject("cloth");
    cloth->transform().SetLocalPosition({0.1f, 0.05f, 0});
    auto* face = cloth->AddComponent<SpriteRenderer>();
    face->sprite = &blue_;
    face->size = {4.3f, 3.1f};
    // Far below the cards' order 0, so it lies beneath them although it was created last.
    face->sortingOrder = -100;
    auto layered = Layered();
    Shot();
    auto pile = Shot();
    EXPECT_EQ(Differences(pile, layered), 0);
    EXPECT_LT(renderer_->lookPixels(), 2 * one) << "three cards, much of two of them hidden";
    // The lower bound guards against leaving out too much: the card on top costs as much as one
    // card, and the strip beside it adds to that.
    EXPECT_GT(renderer_->lookPixels(), one);
}

TEST_F(SdlRendererLookTest, ACardThatChangesIsDrawnAsItIsNow) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing; the red sprite is passed in
        // because they cannot reach the fixture's members.
        void (*change)(SdlRendererLookTest::Card&, Sprite& red);
    } cases[] = {
        {"name", [](Card& c, Sprite&) { c.name->text = "兽骨"; }},
        {"name colour", [](Card& c, Sprite&) { c.name->color = kWhite; }},
        {"picture", [](Card& c, Sprite& red) { c.picture->sprite = &red; }},
        {"badge colour", [](Card& c, Sprite&) { c.badge->color = kBlue; }},
        {"badge hidden", [](Card& c, Sprite&) { c.badge->gameObject()->SetActive(false); }},
        {"face tint", [](Card& c, Sprite&) { c.face->color = Color{255, 255, 255, 128}; }},
        {"moved a little", [](Card& c, Sprite&) { c.picture->transform().SetLocalPosition({0.1f, 0.05f, 0}); }},
    };
    for (auto& test : cases) {
        // Each case starts from an empty table, or cards changed by the case before would add
        // looks to the count.
        for (GameObject* root : scene_.Roots()) scene_.Destroy(root);
        scene_.FlushDestroyed();
        Card card = MakeCard({0, 0});
        MakeCard({-3, 0});  // an unchanged neighbour of the same first look
        // Two frames settle the starting look, so the count taken next belongs to the change
        // alone.
        Shot();
        Shot();
        uint64_t looks = renderer_->lookRenders();
        test.change(card, red_);
        auto now = Layered();
        // The old look is already wrong in this frame and the new one is not drawn yet, so the
        // card has to fall back to its layers.
        EXPECT_EQ(Differences(Shot(), now), 0) << test.what << ", the frame it changes";
        Shot();
        auto twice = Shot();
        EXPECT_EQ(Differences(twice, now), 0) << test.what << ", from its new look";
        // Exactly one more: the neighbour's look is untouched and must not be drawn again.
        EXPECT_EQ(renderer_->lookRenders(), looks + 1) << test.what << ": the new look drawn once";
    }
}

TEST_F(SdlRendererLookTest, AMovingCardKeepsItsLookAndAnOversizedOneIsDrawnInLayers) {
    Card card = MakeCard({0, 0});
    Shot();
    Shot();
    uint64_t looks = renderer_->lookRenders();
    // 3.3 * 72 is 237.6 and 1.7 * 72 is 122.4, so the cached card is shifted by less than half a
    // pixel each way.
    card.root->transform().SetLocalPosition({3.3f, -1.7f, 0});  // not on whole pixels: rounded to them
    auto moved = Shot();
    // Where a card lies is not part of its look, so moving it must cost no new render.
    EXPECT_EQ(renderer_->lookRenders(), looks);
    EXPECT_TRUE(Near(Pixel(moved, 640 + 3.3f * 72 - 30, 360 - 1.7f * 72 + 20), kRed)) << "the face at its place";
    EXPECT_TRUE(Near(Pixel(moved, 640 - 30, 360 + 20), SdlRenderer::kBackground)) << "and not where it was";
    auto layered = Layered();
    // Half a pixel at most between the card on whole pixels and its layers where they lie.
    int diff = Differences(moved, layered);
    // Rules out the -1 for frames of unlike size, which would pass the limit below.
    EXPECT_GE(diff, 0);
    // At one pixel a point the card covers about 79 by 94, or 7,400 pixels; the shift may change
    // edges and glyphs but not the bulk of it.
    EXPECT_LT(diff, 1500);

    // A bar above the card reaches past any cell: this card is drawn layer by layer, bar and all.
    GameObject* bar = scene_.CreateObject("bar", card.picture->transform().parent());
    // The face ends 0.65 above the centre, so at 0.9 the bar hangs free of it. Cutting the card to
    // its face would lose the bar.
    bar->transform().SetLocalPosition({0, 0.9f, 0});
    auto* img = bar->AddComponent<Image>();
    img->size = {1.0f, 0.1f};
    img->color = kGreen;
    Shot();
    auto withBar = Shot();
    EXPECT_TRUE(Near(Pixel(withBar, 640 + 3.3f * 72, 360 - 1.7f * 72 + 0.9f * 72), kGreen));
    // No allowance this time: drawn in layers, the card lies at its unrounded place in both
    // frames, so they must agree.
    EXPECT_EQ(Differences(withBar, Layered()), 0);
}

TEST_F(SdlRendererLookTest, ATableOfManyLooksIsDrawnAsItsLayers) {
    // 60 cards of 60 looks (their badges differ): more than the atlas holds at first.
    for (int i = 0; i < 60; ++i) {
        // Twelve columns by five rows. The steps of 90 and 108 points are whole pixels and larger
        // than a card, about 79 by 94, so no card touches another.
        Card c = MakeCard({-7.5f + (i % 12) * 1.25f, -3.f + (i / 12) * 1.5f});
        // Red rises by 3 with each card, from 40 to 217, so no two badges share a colour and no
        // two cards share a look.
        c.badge->color = Color{Uint8(40 + i * 3), Uint8(200 - i * 2), 90, 255};
    }
    auto layered = Layered();
    uint64_t looks = renderer_->lookRenders();
    // The first frame only notes the looks; the others leave time to draw them all while the atlas
    // makes room.
    for (int i = 0; i < 4; ++i) Shot();
    // A lower bound only, so a look may be drawn more than once on the way.
    EXPECT_GE(renderer_->lookRenders(), looks + 60);
    // Exact, although the renderer is shared: looks left by earlier tests must no longer be
    // counted.
    EXPECT_EQ(renderer_->lookCount(), 60u);
    EXPECT_EQ(Differences(Shot(), layered), 0);
}
