#include "platform/sdl/SdlText.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace lk;

namespace {

constexpr const char* kText = "第1年 灵石";

// Labels drawn by SDL's software renderer into a surface, so their pixels can be read back exactly.
class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 512, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (target_) SDL_FreeSurface(target_);
    }

    std::unique_ptr<SdlText> NewText() {
        auto t = std::make_unique<SdlText>(renderer_);
        if (!t->EnsureFont()) return nullptr;
        return t;
    }

    // The label's texels, copied without blending.
    std::vector<Uint32> Pixels(const RenderedText& r) {
        std::vector<Uint32> out;
        if (!r.texture) return out;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_NONE);
        SDL_Rect dst{0, 0, r.w, r.h};
        SDL_RenderCopy(renderer_, r.texture, nullptr, &dst);
        SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
        for (int y = 0; y < std::min(r.h, target_->h); ++y) {
            const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(target_->pixels) + y * target_->pitch);
            out.insert(out.end(), row, row + std::min(r.w, target_->w));
        }
        return out;
    }

    static TextStyle Style(int px, bool bold, bool outline) {
        TextStyle s;
        s.pixelSize = static_cast<float>(px);
        s.wrap = false;
        s.bold = bold;
        s.outline = outline;
        s.base = {240, 230, 200, 255};
        return s;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

TEST_F(SdlTextTest, ALabelTweenedThroughManySizesKeepsFewFontsOpen) {
    auto text = NewText();
    if (!text) GTEST_SKIP() << "no font";
    for (int px = 1; px <= 48; ++px) {
        ASSERT_NE(text->Get(kText, Style(px, false, px % 2 == 0)).texture, nullptr) << px;
        EXPECT_LE(text->openFonts(), SdlText::kMaxFonts) << px;
    }
    EXPECT_EQ(text->openFonts(), SdlText::kMaxFonts);
    EXPECT_EQ(text->cacheSize(), 48u) << "the labels themselves stay cached";
}

// A font closed to make room and opened again must rasterise as a font never closed: same layout
// (the advances measured with the closed font are not reused) and same pixels.
TEST_F(SdlTextTest, LabelsAfterFontsWereClosedMatchFreshOnes) {
    struct Case {
        bool bold, outline;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        auto churned = NewText();
        if (!churned) GTEST_SKIP() << "no font";
        // Fill the open fonts, then go on: every later size opens a font in place of a closed one.
        for (int px = 10; px < 10 + int(SdlText::kMaxFonts); ++px) churned->Get(kText, Style(px, c.bold, c.outline));
        for (int px = 30; px < 38; ++px) {
            std::vector<Uint32> after = Pixels(churned->Get(kText, Style(px, c.bold, c.outline)));
            auto fresh = NewText();
            std::vector<Uint32> first = Pixels(fresh->Get(kText, Style(px, c.bold, c.outline)));
            ASSERT_FALSE(first.empty());
            EXPECT_TRUE(after == first) << "px " << px << " bold " << c.bold << " outline " << c.outline;
        }
        // And a size whose font was closed, drawn again once its label left the cache.
        churned->DropTextures();
        std::vector<Uint32> again = Pixels(churned->Get(kText, Style(10, c.bold, c.outline)));
        auto fresh = NewText();
        EXPECT_TRUE(again == Pixels(fresh->Get(kText, Style(10, c.bold, c.outline))))
            << "bold " << c.bold << " outline " << c.outline;
    }
}

}  // namespace
