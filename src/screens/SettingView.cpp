/*
 * Ties two toggles to the stored "effect" and "music" settings: ShowView loads them before the
 * view appears, and each later flip is written back and applied to the sound service at once.
 */
#include "screens/SettingView.hpp"

#include "platform/KeyValueStore.hpp"
#include "screens/ScreenSound.hpp"

bool SettingView::IsShown() const { return gameObject()->activeSelf(); }

void SettingView::ShowView() {
    auto& kv = lk::KeyValueStore::Get();
    if (auto* t = effectToggle.Get()) t->SetIsOn(kv.GetInt("effect", 1) == 1, false);
    if (auto* t = musicToggle.Get()) t->SetIsOn(kv.GetInt("music", 1) == 1, false);
    Init();
    gameObject()->SetActive(true);
}

void SettingView::Init() {
    // ShowView calls this at every opening; without the flag each opening would add another pair
    // of listeners.
    if (isInit) return;
    if (auto* t = effectToggle.Get()) {
        t->AddListener([](bool on) {
            // Only the flag changes, so effects already sounding play out and later ones stay
            // silent.
            if (auto* a = AudioManager::GetInstance()) a->_disableEffect = !on;
            lk::KeyValueStore::Get().SetInt("effect", on ? 1 : 0);
        });
    }
    if (auto* t = musicToggle.Get()) {
        t->AddListener([](bool on) {
            lk::KeyValueStore::Get().SetInt("music", on ? 1 : 0);
            auto* a = AudioManager::GetInstance();
            if (!a) return;
            if (on) a->PlayBgm("sound/BGM", true, 0.5f);
            else a->StopBgm();
        });
    }
    isInit = true;
}

void SettingView::CloseView() {
    PlayClick();
    gameObject()->SetActive(false);
}
