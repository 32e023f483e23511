/*
 * Covers the end-of-game text and what leaving a game does to the screens and the stored record.
 * The leaving tests take the player's route, the HUD's stop button and then the pause screen's
 * end, and one of them reads the record back from the key-value store to compare it with the table
 * before leaving.
 */
#include "screens/GameEndView.hpp"

#include <gtest/gtest.h>

#include "data/DataManager.hpp"
#include "data/SaveText.hpp"
#include "platform/KeyValueStore.hpp"
#include "screens/GameView.hpp"
#include "screens/LoginView.hpp"
#include "screens/PauseView.hpp"
#include "screens/UIManager.hpp"
#include "support/GameHarness.hpp"

namespace {
User& Save() { return DataManager::Instance()->userData; }

// Reads the store itself and not the user data in memory, which leaving may already have cleared.
// A missing record and an unreadable one both come back as nullopt.
std::optional<User> Stored() {
    auto& kv = lk::KeyValueStore::Get();
    if (!kv.HasKey("localUser")) return std::nullopt;
    User u;
    std::string err;
    if (!SaveText::Read(kv.GetString("localUser"), u, err)) return std::nullopt;
    return u;
}
}  // namespace

TEST(GameEndView, TextNamesTheYearsAndTheHighestRealm) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    auto& view = *UIManager::GetInstance()->gameEndView;
    struct Case {
        int maxHuman, year;
        std::string text;
    };
    // A highest human of 0 means none was ever had, and the text then leaves out the years: the 3
    // does not appear.
    const Case cases[] = {
        {0, 3, "少侠还没操作就结束了"},
        {10103, 7, "生存了<color=#C8461B>7</color>年\n最高境界<color=#C8461B>筑基修士</color>"},
    };
    for (const Case& c : cases) {
        Save().MaxhumanID = c.maxHuman;
        Save().year = c.year;
        view.ShowView();
        EXPECT_TRUE(view.IsShown());
        EXPECT_EQ(view.showText->text, c.text);
    }
}

// Leaving writes the table as it stands; the clearing after it must not change what is stored.
TEST(GameEndView, LeavingStoresExactlyTheGameThatWasLeft) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(1.3f);
    std::string err;
    ASSERT_TRUE(h.Command("buy 0", &err)) << err;
    ASSERT_TRUE(h.Command("spawn 20001 1,-1", &err)) << err;
    h.Seconds(0.5f);
    ASSERT_EQ(Save().bagInfos.size(), 1u);
    // Noted after the purchase and before leaving, so the stored amount must include what the pack
    // cost.
    int stones = Save().good3;

    auto* ui = UIManager::GetInstance();
    ui->gameView->StopClick();
    ASSERT_TRUE(ui->pauseView->IsShown());
    ui->pauseView->GameEnd();
    h.Frames(2);

    EXPECT_FALSE(ui->pauseView->IsShown());
    EXPECT_FALSE(ui->gameView->IsShown());
    EXPECT_TRUE(ui->loginView->IsShown());
    auto stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bagInfos.size(), 1u);
    // The fatal check guards the indexing below. The spawned card must come back as the only
    // stack, and the unopened pack as the only pack.
    ASSERT_EQ(stored->basicEntityInfos.size(), 1u);
    EXPECT_EQ(stored->basicEntityInfos[0]->at(0)->ID, 20001);
    EXPECT_EQ(stored->good3, stones);
    // Only start is offered until the app starts again.
    EXPECT_FALSE(ui->loginView->gameagain->activeSelf());
    EXPECT_TRUE(ui->loginView->gameStart->activeSelf());
}

TEST(GameEndView, LeavingBeforeTheLoadingBarFillsKeepsTheTitleScreen) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    ASSERT_TRUE(h.NewGame());
    h.Seconds(0.3f);
    auto* ui = UIManager::GetInstance();
    ui->gameView->StopClick();
    ui->pauseView->GameEnd();
    // Runs on to 1.8 s in all, so a loading bar still at work would have had time to bring the HUD
    // back over the title screen.
    h.Seconds(1.5f);
    EXPECT_TRUE(ui->loginView->IsShown());
    EXPECT_FALSE(ui->gameView->IsShown());
}
