/*
 * Exercises the HUD: its clock and year text, the food, card and stone counters, the task line
 * with its reward button, and the notice to sell cards. Most tests start a new game on the fixture
 * tables, change the saved data or the table through harness commands or direct calls, and compare
 * the exact label text, colour tags included. The clock tests depend on how far the harness has
 * run, so their waits stop between ticks and not on one.
 */
#include "screens/GameView.hpp"

#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "platform/Time.hpp"
#include "screens/UIManager.hpp"
#include "screens/TipsView.hpp"
#include "support/GameHarness.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

TEST(GameView, TimeToTextCases) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Up to and including 3600 the text is minutes and seconds with unpadded minutes, so a full
    // hour reads "60:00". From 3601 on it has three parts, each padded to two digits.
    const Case cases[] = {
        {0, "0:00"},        {9, "0:09"},           {59, "0:59"},         {60, "1:00"},
        {75, "1:15"},       {600, "10:00"},        {3599, "59:59"},      {3600, "60:00"},
        {3601, "01:00:01"}, {3600 + 60, "01:01:00"}, {3600 + 125, "01:02:05"}, {4200, "01:10:00"},
        {36000, "10:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameView::TimeToText(c.seconds), c.text) << c.seconds;
}

TEST(GameView, StringBuilderContentJoinsWithoutSeparator) {
    EXPECT_EQ(GameView::StringBuilderContent(std::vector<int>{1, 20, 3}), "1203");
    EXPECT_EQ(GameView::StringBuilderContent(std::vector<std::string>{"第", "2", "年"}), "第2年");
    // Text and number mixed in one list: each item is turned into text in its place.
    EXPECT_EQ(GameView::StringBuilderContent({std::string("x"), 7}), "x7");
    EXPECT_EQ(GameView::TimeToText(61), "1:01");  // the shared buffer starts clean each time
}

namespace {
GameView& Hud() { return *UIManager::GetInstance()->gameView; }
User& Save() { return DataManager::Instance()->userData; }
}  // namespace

// The fixture's year 1 lasts 60 s: the first tick comes at once, the year ends about 59 s later.
TEST(GameView, ClockTicksAtOnceAndEndsTheYearAfterNMinusOneSeconds) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    // NewGame has already let the first tick through, so the 60 s year shows 59 before any further
    // time is run.
    EXPECT_EQ(Save().yearTime, 59);
    EXPECT_EQ(Hud().timeText->text, "0:59");
    EXPECT_EQ(Hud().yearText->text, "第1年");
    // Half a second off the tick: 58 more ticks have passed, 59 - 58 = 1, and the next second
    // brings the last one.
    h.Seconds(58.5f);
    EXPECT_EQ(Save().yearTime, 1);
    EXPECT_NEAR(lk::Time::timeScale(), 1.f, 1e-6);
    h.Seconds(1.f);
    EXPECT_EQ(Save().yearTime, 0);
    EXPECT_EQ(Hud().timeText->text, "0:00");
    EXPECT_NEAR(lk::Time::timeScale(), 0.f, 1e-6);
    EXPECT_FALSE(Hud().ClockRunning());
}

TEST(GameView, PauseStopsTheClockAndInitResetsIt) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(2.f);
    int before = Save().yearTime;
    Hud().StopClick();
    EXPECT_TRUE(Hud().isPause);
    EXPECT_TRUE(Hud().stopOff->activeSelf());
    h.Seconds(5.f);
    EXPECT_EQ(Save().yearTime, before);
    // Called while still paused: Init alone has to clear the flag, swap the button back and set
    // game time running again.
    Hud().Init();
    EXPECT_FALSE(Hud().isPause);
    EXPECT_TRUE(Hud().stopOn->activeSelf());
    EXPECT_NEAR(lk::Time::timeScale(), 1.f, 1e-6);
}

TEST(GameView, CountersTurnRedOnlyPastTheirLimit) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    // Empty table: no food needed, none on hand; no cards against a limit of 15.
    EXPECT_EQ(Hud().goodNum1->text, "<color=#58B64E>0/0</color>");
    EXPECT_EQ(Hud().goodNum2->text, "<color=#58B64E>0/15</color>");
    EXPECT_EQ(Hud().goodNum3->text, "10");
    std::string err;
    ASSERT_TRUE(h.Command("spawn 10102 0,0", &err)) << err;
    // One human needs 1 food and there is none, so the counter is red; the fruit spawned next
    // brings 2 and turns it green.
    EXPECT_EQ(Hud().goodNum1->text, "<color=#C83434>1/0</color>");
    ASSERT_TRUE(h.Command("spawn 30101 2,0", &err)) << err;
    EXPECT_EQ(Hud().goodNum1->text, "<color=#58B64E>1/2</color>");
}

TEST(GameView, TaskCompletedEarlyOffersItsRewardOnceCurrent) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    EXPECT_EQ(Hud().yindaoInfo->text, "购买一个新手卡包\n奖励：灵石X2");
    EXPECT_FALSE(Hud().getBtn->gameObject()->activeSelf());
    DataManager::Instance()->AddOverTask(102);  // done before it is current
    DataManager::Instance()->AddOverTask(101);
    EXPECT_TRUE(Hud().getBtn->gameObject()->activeSelf());
    Hud().GetTask();
    // Task 101 pays 2 stones on the 10 of a new game. Claiming it also takes it off the list of
    // finished tasks, which leaves 102, now current and ready to claim at once.
    EXPECT_EQ(Save().good3, 12);
    EXPECT_EQ(Save().nowTaskid, 102);
    EXPECT_EQ(Save().getTaskid, std::vector<int>{102});
    EXPECT_EQ(Hud().yindaoInfo->text, "打开新手卡包\n奖励：灵石X3");
    EXPECT_TRUE(Hud().getBtn->gameObject()->activeSelf());
}

TEST(GameView, NoTaskLeftEmptiesTheTaskLine) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    // Jumps to the last task of the table. Claiming it moves the id on to 120, which has no task,
    // so the line and the button go empty.
    Save().nowTaskid = 119;
    DataManager::Instance()->AddOverTask(119);
    Hud().GetTask();
    EXPECT_EQ(Save().nowTaskid, 120);
    EXPECT_EQ(Hud().yindaoInfo->text, "");
    EXPECT_FALSE(Hud().getBtn->gameObject()->activeSelf());
    Hud().GetTask();  // nothing to claim: nothing changes
    EXPECT_EQ(Save().nowTaskid, 120);
}

TEST(GameView, SellNoticeOutsideAYearEndOnlyHides) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    // The notice and its flag are set by hand, with no year end behind them. Closing it must
    // therefore not start a new year, which the year check below confirms.
    Hud().cardTips->SetActive(true);
    Hud().sellState = true;
    Hud().CardSellState();
    EXPECT_FALSE(Hud().cardTips->activeSelf());
    EXPECT_FALSE(Hud().sellState);
    EXPECT_EQ(Save().year, 1);
}

namespace {
// A new game with one human and one wild fruit on the table.
void StartWithHumanAndFood(GameHarness& h) {
    // A fatal check in a helper leaves only the helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    std::string err;
    ASSERT_TRUE(h.Command("spawn 10102 0,0", &err)) << err;
    ASSERT_TRUE(h.Command("spawn 30101 2,0", &err)) << err;
}
}  // namespace

TEST(GameView, YearTextTurnsWithTheNewYearBanner) {
    GameHarness h;
    ASSERT_NO_FATAL_FAILURE(StartWithHumanAndFood(h));
    h.Seconds(59.f);
    TipsView& tips = *UIManager::GetInstance()->tipsView;
    // The wait is counted in frames and bounded at 600, so a banner that never comes fails the
    // test and does not hang it.
    int frames = 0;
    while (!(tips.IsShown() && tips.tipText->text == "新的一年开始了") && frames++ < 600) h.Frames(1);
    ASSERT_TRUE(tips.IsShown());
    EXPECT_EQ(Save().year, 2);
    h.Frames(1);  // the banner opens after the HUD's step of that frame
    EXPECT_EQ(tips.showText, "第2年");
    EXPECT_EQ(Hud().yearText->text, "第2年");
}

TEST(GameView, CountersFollowACardThatDies) {
    GameHarness h;
    ASSERT_NO_FATAL_FAILURE(StartWithHumanAndFood(h));
    EXPECT_EQ(Hud().goodNum1->text, "<color=#58B64E>1/2</color>");
    EXPECT_EQ(Hud().goodNum2->text, "<color=#58B64E>2/15</color>");
    BasicEntity* food = nullptr;
    // An entry can refer to a card that is gone, or to one without an item row, so both are tested
    // before the ID is read.
    for (auto& r : EntityManager::GetInstance()->GoodIcons)
        if (r.Get() && r.Get()->D_itemEntity && r.Get()->D_itemEntity->ID == 30101) food = r.Get();
    ASSERT_NE(food, nullptr);
    // Removes the only food: the need of 1 now faces 0, and the card count drops from 2 to 1.
    food->DestoryGood();
    h.Frames(2);  // no clock tick in between
    EXPECT_EQ(Hud().goodNum1->text, "<color=#C83434>1/0</color>");
    EXPECT_EQ(Hud().goodNum2->text, "<color=#58B64E>1/15</color>");
}
