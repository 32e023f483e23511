/*
 * Follows the music and effect switches from their toggles to the key-value store and
 * AudioManager, and back again after a restart. A switch is stored as 1 for on and 0 for off,
 * while _disableEffect holds the opposite of the effect switch.
 */
#include "screens/SettingView.hpp"

#include <gtest/gtest.h>

#include "platform/KeyValueStore.hpp"
#include "screens/LoginView.hpp"
#include "screens/UIManager.hpp"
#include "services/AudioManager.hpp"
#include "support/GameHarness.hpp"

TEST(SettingView, FirstStartStoresDefaultsAndPlaysMusic) {
    GameHarness h;
    ASSERT_TRUE(h.ok()) << h.errorText();
    auto& kv = lk::KeyValueStore::Get();
    // The fallback -1 is neither on nor off, so a key that was never written fails the check.
    EXPECT_EQ(kv.GetInt("music", -1), 1);
    EXPECT_EQ(kv.GetInt("effect", -1), 1);
    EXPECT_TRUE(AudioManager::GetInstance()->BgmIsPlaying());
    EXPECT_FALSE(AudioManager::GetInstance()->_disableEffect);
    auto& login = *UIManager::GetInstance()->loginView;
    EXPECT_FALSE(login.gameagain->activeSelf());
    EXPECT_TRUE(login.gameStart->activeSelf());
}

TEST(SettingView, ChoicesAreStoredAndAppliedAtTheNextStart) {
    GameHarness::Options o;
    GameHarness h(o);
    ASSERT_TRUE(h.ok()) << h.errorText();
    auto& view = *UIManager::GetInstance()->settingView;
    UIManager::GetInstance()->loginView->OpenSettingView();
    ASSERT_TRUE(view.IsShown());
    EXPECT_TRUE(view.musicToggle->isOn());
    // The toggles act at once: store and audio have both changed before the view is closed.
    view.musicToggle->SetIsOn(false);
    view.effectToggle->SetIsOn(false);
    auto& kv = lk::KeyValueStore::Get();
    EXPECT_EQ(kv.GetInt("music", -1), 0);
    EXPECT_EQ(kv.GetInt("effect", -1), 0);
    EXPECT_FALSE(AudioManager::GetInstance()->BgmIsPlaying());
    EXPECT_TRUE(AudioManager::GetInstance()->_disableEffect);
    view.CloseView();
    EXPECT_FALSE(view.IsShown());

    // Restart builds a new engine but does not reopen the store, so the choices survive. Views
    // found earlier belong to the old scene, which is why settingView is fetched again below.
    h.Restart();
    ASSERT_TRUE(h.ok()) << h.errorText();
    EXPECT_FALSE(AudioManager::GetInstance()->BgmIsPlaying());
    EXPECT_TRUE(AudioManager::GetInstance()->_disableEffect);
    auto& again = *UIManager::GetInstance()->settingView;
    again.ShowView();
    EXPECT_FALSE(again.musicToggle->isOn());
    EXPECT_FALSE(again.effectToggle->isOn());
    again.musicToggle->SetIsOn(true);
    EXPECT_TRUE(AudioManager::GetInstance()->BgmIsPlaying());
}
