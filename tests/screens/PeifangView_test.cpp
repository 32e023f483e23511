/*
 * Opens the recipe book inside a whole game run by GameHarness and reads its public widgets back:
 * the sections, their entries, the detail panel and the pinned text on the HUD. The fixture starts
 * a new game and shows the book, so its cases begin with the book open and game time frozen. The
 * small accessors look the views up again at each call, so no pointer is kept between steps. The
 * last case calls static lookups only and needs no game.
 */
#include "screens/PeifangView.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/DataManager.hpp"
#include "platform/Time.hpp"
#include "screens/GameView.hpp"
#include "screens/TypeIcon.hpp"
#include "screens/TypeListIcon.hpp"
#include "screens/UIManager.hpp"
#include "screens/VecLayoutContent.hpp"
#include "services/DesktopRewardController.hpp"
#include "support/GameHarness.hpp"

namespace {
User& Save() { return DataManager::Instance()->userData; }
PeifangView& Book() { return *UIManager::GetInstance()->peifangView; }
GameView& Hud() { return *UIManager::GetInstance()->gameView; }

// Walks the sections in order and returns the first entry with this product id, or null if none
// has it. Cases that dereference the result directly need an id the book lists.
TypeListIcon* Entry(int id) {
    for (auto* list : Book().vecLayoutContents)
        for (auto* e : list->Icons())
            if (e->ID == id) return e;
    return nullptr;
}

struct BookFixture : ::testing::Test {
    GameHarness h;
    void SetUp() override {
        ASSERT_TRUE(h.ok()) << h.errorText();
        ASSERT_TRUE(h.NewGame());
        h.Seconds(1.3f);
        Hud().ShowPeifangView();
    }
};
}  // namespace

TEST_F(BookFixture, OpeningStopsTimeAndListsSectionsCollapsedButTheFirst) {
    EXPECT_TRUE(Book().IsShown());
    EXPECT_NEAR(lk::Time::timeScale(), 0.f, 1e-6);
    ASSERT_EQ(Book().typeicons.size(), 8u);
    EXPECT_EQ(Book().typeicons[0]->_typeName->text, "飞升丹药");
    EXPECT_EQ(Book().typeicons[3]->_typeName->text, "探索");
    EXPECT_TRUE(Book().typeicons[0]->IsExpanded());
    EXPECT_FALSE(Book().typeicons[1]->IsExpanded());
    EXPECT_FALSE(Book().vecLayoutContents[1]->gameObject()->activeSelf());
    // A click on the header of a collapsed section is enough to make its content active.
    Book().typeicons[1]->ClickInfo();
    EXPECT_TRUE(Book().vecLayoutContents[1]->gameObject()->activeSelf());
    // The order is part of the check: 3001 and 3002 come before 301, so the list is not sorted by
    // id.
    EXPECT_EQ(Book().allList, (std::vector<int>{3001, 3002, 301, 302, 303}));
    Book().CloseView();
    EXPECT_FALSE(Book().IsShown());
    EXPECT_NEAR(lk::Time::timeScale(), 1.f, 1e-6);
}

TEST_F(BookFixture, LockedEntriesHideTheirNames) {
    ASSERT_NE(Entry(301), nullptr);
    EXPECT_EQ(Entry(301)->_entryText->text, "洞府");
    // 302 is still locked in a new game, so its entry shows six question marks, while the unlocked
    // 301 and 3001 show their names.
    EXPECT_EQ(Entry(302)->_entryText->text, "??????");
    EXPECT_EQ(Entry(3001)->_entryText->text, "灵米");
    Book().SetIndexInfo(302);
    EXPECT_EQ(Book().T_goodName->text, "??????");
    EXPECT_EQ(Book().T_goodDes->text, "??????");
    EXPECT_TRUE(Book().weijiesuo->activeSelf());
    EXPECT_TRUE(Book().jiesuoBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Book().isShowText->gameObject()->activeSelf());
    // getIndex ends up as 20002, not the 302 passed in, so it must not be read as the id of the
    // shown product.
    EXPECT_EQ(Book().getIndex, 20002);
}

// Each unit of an ingredient is its own "x1" entry; each human one "人类x1".
TEST_F(BookFixture, PinnedTextListsRepeatedIngredientsAndHumans) {
    // Switching the entry's own toggle on fills the detail panel, with no call to SetIndexInfo.
    Entry(301)->toggle()->SetIsOn(true);
    EXPECT_EQ(Book().T_goodName->text, "洞府");
    // Text slots follow this list by index: two units of 20001 fill slots 0 and 1, the 10101 fills
    // slot 2, and slot 3 is left empty.
    EXPECT_EQ(Book().peifangs, (std::vector<int>{20001, 20001, 10101}));
    EXPECT_EQ(Book().T_peifangIcons[0]->text, "木材x1");
    EXPECT_EQ(Book().T_peifangIcons[2]->text, "人类x1");
    EXPECT_EQ(Book().T_peifangIcons[3]->text, "");
    Book().isShowText->SetIsOn(true);
    EXPECT_EQ(Hud().peifangInfo->text, "洞府:木材x1木材x1人类x1");
    auto& done = Save().overTaskid;
    // The first pin records 106 in overTaskid. Unpinning and pinning again must not add a second
    // copy, so the count stays 1.
    EXPECT_EQ(std::count(done.begin(), done.end(), 106), 1);
    Book().isShowText->SetIsOn(false);
    Book().isShowText->SetIsOn(true);
    EXPECT_EQ(std::count(done.begin(), done.end(), 106), 1);
}

// The toggle tells whether the recipe on show is the pinned one. With 301 pinned, showing 3001
// turns it off but leaves the HUD text, and returning to 301 turns it on again. Only a switch-off
// while 301 is shown clears the text, so refreshing the toggle must not count as unpinning.
TEST_F(BookFixture, PinToggleFollowsThePinnedProduct) {
    Book().SetIndexInfo(301);
    Book().isShowText->SetIsOn(true);
    Book().SetIndexInfo(3001);
    EXPECT_FALSE(Book().isShowText->isOn());
    EXPECT_EQ(Hud().peifangInfo->text, "洞府:木材x1木材x1人类x1") << "showing another recipe keeps the pin";
    Book().SetIndexInfo(301);
    EXPECT_TRUE(Book().isShowText->isOn());
    Book().isShowText->SetIsOn(false);
    EXPECT_EQ(Hud().peifangInfo->text, "");
    Book().SetIndexInfo(301);
    EXPECT_FALSE(Book().isShowText->isOn());
}

TEST_F(BookFixture, VideoUnlocksTheShownRecipe) {
    Book().SetIndexInfo(3002);
    ASSERT_TRUE(Book().jiesuoBtn->gameObject()->activeSelf());
    Book().JieSuoClick();
    ASSERT_TRUE(AnswerPendingReward(true));
    // The reward answer reaches the book through the main loop, so frames must run before the
    // unlock can be seen. They run although the time scale is 0.
    h.Frames(2);
    EXPECT_NE(std::find(Save().peifang.begin(), Save().peifang.end(), 3002), Save().peifang.end());
    EXPECT_EQ(Book().T_goodName->text, "培元丹");
    EXPECT_EQ(Entry(3002)->_entryText->text, "培元丹");
    EXPECT_FALSE(Book().weijiesuo->activeSelf());
    EXPECT_NEAR(lk::Time::timeScale(), 0.f, 1e-6);
}

// Both lookups return null when they have no text for their arguments, so a caller has to check
// the result before using it as a string.
TEST(PeifangView, SectionNamesAndFrames) {
    EXPECT_STREQ(PeifangView::SectionName(1, 2), "设施");
    EXPECT_STREQ(PeifangView::SectionName(2, 11), "妖兽");
    EXPECT_EQ(PeifangView::SectionName(1, 5), nullptr);
    EXPECT_STREQ(PeifangView::FrameForType(302), "card2");
    EXPECT_STREQ(PeifangView::FrameForType(10), "card4");
    EXPECT_EQ(PeifangView::FrameForType(11), nullptr) << "producers keep the frame as it was";
}
