/*
 * Checks how long the short tip and the new-year banner stay up, and that both run on real time.
 * The tests set the time scale to zero where game time must stand still, then step the harness to
 * just before and just after a deadline. The banner's text is a coroutine, so a small host
 * component runs it and records when it finishes.
 */
#include "screens/CommonTip.hpp"

#include <gtest/gtest.h>

#include "platform/Time.hpp"
#include "screens/TipsView.hpp"
#include "screens/UIManager.hpp"
#include "support/GameHarness.hpp"

namespace {
float Scale(CommonTip& tip) { return tip.tipTrans->transform().localScale().x; }
}  // namespace

// "播放失败" over the card-limit dialog comes while game time stands still: it must still grow and go.
TEST(CommonTip, GrowsAndHidesOnRealTimeWhileGameTimeStandsStill) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    auto& tip = *UIManager::GetInstance()->commonTip;
    lk::Time::SetTimeScale(0);
    tip.ShowView("播放失败");
    EXPECT_TRUE(tip.IsShown());
    EXPECT_NEAR(Scale(tip), 0.3f, 1e-4);
    h.Seconds(0.4f);
    EXPECT_NEAR(Scale(tip), 1.f, 1e-4);
    EXPECT_TRUE(tip.IsShown());
    h.Seconds(0.3f);
    EXPECT_FALSE(tip.IsShown());
}

TEST(CommonTip, SecondTipRestartsTextGrowthAndTime) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    auto& tip = *UIManager::GetInstance()->commonTip;
    tip.ShowView("灵石不足");
    // 0.45 s here and 0.45 s after the second tip make 0.9 s, past the first tip's 0.6 s, so a
    // timer that was not restarted would have hidden it.
    h.Seconds(0.45f);
    tip.ShowView("播放失败");
    EXPECT_EQ(tip.tipText->text, "播放失败");
    EXPECT_NEAR(Scale(tip), 0.3f, 1e-4);
    h.Seconds(0.45f);
    EXPECT_TRUE(tip.IsShown()) << "the second tip has its own 0.6 s";
    h.Seconds(0.25f);
    EXPECT_FALSE(tip.IsShown());
}

namespace {
struct BannerHost : lk::Behaviour {
    LK_CLONEABLE(BannerHost)
    bool done = false;
    lk::Routine Run(TipsView* v) {
        // Resumes only when the whole reveal has ended, so done marks the end of the banner and
        // not its start.
        co_await StartCoroutine(v->StartText());
        done = true;
    }
};
}  // namespace

// (characters + 1) x 0.15 s, then 1.5 s, all on real time.
TEST(TipsView, BannerRevealsOneCharacterPerStepThenHides) {
    for (const char* line : {"第12年", ""}) {
        GameHarness h;
        ASSERT_TRUE(h.ok()) << h.errorText();
        auto& tips = *UIManager::GetInstance()->tipsView;
        auto* host = h.scene().CreateObject("host")->AddComponent<BannerHost>();
        lk::Time::SetTimeScale(0);
        tips.ShowView(line, true);
        EXPECT_EQ(tips.tipText->text, "新的一年开始了");
        host->StartCoroutine(host->Run(&tips));
        // Counts characters, not bytes: "第12年" has 4, giving 5 x 0.15 + 1.5 = 2.25 s, and the
        // empty line still takes 1.65 s.
        float total = (lk::Utf8Length(line) + 1) * 0.15f + 1.5f;
        h.Seconds(total - 0.1f);
        EXPECT_FALSE(host->done) << line;
        EXPECT_TRUE(tips.IsShown());
        h.Seconds(0.2f);
        EXPECT_TRUE(host->done) << line;
        EXPECT_FALSE(tips.IsShown());
    }
}
