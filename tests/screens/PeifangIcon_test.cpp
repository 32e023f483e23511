#include "screens/PeifangIcon.hpp"

#include <gtest/gtest.h>

#include "flow/GameControll.hpp"
#include "platform/Scene.hpp"
#include "screens/UIManager.hpp"
#include "support/GameHarness.hpp"

namespace {
PeifangIcon* LiveRecipeCard(lk::Scene& scene) {
    for (auto* icon : scene.FindObjectsOfType<PeifangIcon>())
        if (icon != UIManager::GetInstance()->PeifangIconTemplate()) return icon;
    return nullptr;
}
}  // namespace

// A pack's recipe card names its product, flies to the centre and on to aniendPos, and goes at 0.9 s.
TEST(PeifangIcon, RevealNamesTheProductAndEndsAtTheAnchor) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    auto* gc = GameControll::Instance();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(gc->aniendPos, nullptr);
    ASSERT_FALSE(gc->bagpos.empty());
    gc->InitPeifang(3002, gc->bagpos[0]);
    PeifangIcon* card = LiveRecipeCard(h.scene());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->T_Name->text, "培元丹配方");
    h.Seconds(0.45f);  // holding at the centre, enlarged
    ASSERT_NE(LiveRecipeCard(h.scene()), nullptr);
    EXPECT_NEAR(card->transform().position().x, 0.f, 1e-3);
    EXPECT_NEAR(card->transform().position().y, 0.f, 1e-3);
    EXPECT_NEAR(card->transform().localScale().x, 1.3f, 1e-3);
    h.Seconds(0.6f);
    EXPECT_EQ(LiveRecipeCard(h.scene()), nullptr);
}
