/*
 * Puts the default sound settings in place, loads the stored game and starts a new or continued
 * run. The first enabling fills DataManager's userData, which the rest of the game shares. A new
 * game replaces userData before the HUD's Init, while a continued one runs the controller's Init
 * first. Both then cover the change with a loading bar.
 */
#include "screens/LoginView.hpp"

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Time.hpp"
#include "platform/Tween.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/SettingView.hpp"
#include "screens/UIManager.hpp"

namespace {
constexpr float kLoadingSeconds = 1.2f;

GameView* Hud() {
    auto* ui = UIManager::GetInstance();
    return ui ? ui->gameView.Get() : nullptr;
}
}  // namespace

bool LoginView::IsShown() const { return gameObject()->activeSelf(); }

void LoginView::Awake() {
    auto& kv = lk::KeyValueStore::Get();
    // Written only when the key is missing, so a choice the player made earlier survives; 1 means
    // on.
    if (!kv.HasKey("effect")) kv.SetInt("effect", 1);
    if (!kv.HasKey("music")) kv.SetInt("music", 1);
}

void LoginView::OnEnable() {
    // Only the first enabling loads. Coming back through ShowView enables the object again, and
    // reading the record then would replace the userData in memory.
    if (firstEnabled_) return;
    firstEnabled_ = true;
    auto& kv = lk::KeyValueStore::Get();
    if (auto* audio = AudioManager::GetInstance()) {
        audio->_disableEffect = kv.GetInt("effect", 1) != 1;
        if (kv.GetInt("music", 1) == 1) audio->PlayBgm("sound/BGM", true, 0.5f);
    }
    bool hasRecord = false;
    if (auto* dm = DataManager::Instance()) {
        // An unreadable record is kept aside by the loader and treated as none.
        if (auto stored = DataManager::LoadStoredUser()) {
            dm->userData = std::move(*stored);
            hasRecord = true;
        } else {
            dm->userData = User{};
        }
    }
    // Continuing is offered only when a record was read; starting anew is offered in both cases.
    if (auto* o = gameagain.Get()) o->SetActive(hasRecord);
    if (auto* o = gameStart.Get()) o->SetActive(true);
}

void LoginView::GameStart() {
    PlayClick();
    if (auto* o = gameStart.Get()) o->SetActive(false);
    if (auto* o = gameagain.Get()) o->SetActive(false);
    if (auto* o = loadingrect.Get()) o->SetActive(true);
    if (auto* dm = DataManager::Instance()) {
        // Built from a fresh User and moved in whole, so nothing of an earlier game is left in
        // userData.
        User user;
        user.year = 1;
        user.nowYearAllTime = dm->GetYearTime(1);
        user.yearTime = dm->GetYearTime(1);
        if (auto* img = loadingrectImg.Get()) img->fillAmount = 0;
        user.isfirst = true;
        user.nowTaskid = 101;
        user.good1 = 0;
        user.good2 = 0;
        user.good3 = 10;
        // Rows whose unlock is not 1 are known from the start. A row with 1 stays out of the list
        // until the recipe book adds it.
        for (const auto& row : dm->D_compose1.Sheet1)
            if (row.unlock != 1) user.peifang.push_back(row.ID);
        for (const auto& row : dm->D_compose2.Sheet1)
            if (row.unlock != 1) user.peifang.push_back(row.ID);
        dm->userData = std::move(user);
    }
    if (auto* hud = Hud()) {
        hud->ShowView();
        hud->Init();
    }
    PlayLoading();
}

void LoginView::GameAgainClick() {
    PlayClick();
    if (auto* o = gameStart.Get()) o->SetActive(false);
    if (auto* o = gameagain.Get()) o->SetActive(false);
    if (auto* o = loadingrect.Get()) o->SetActive(true);
    if (auto* gc = GameControll::Instance()) gc->Init();
    if (auto* hud = Hud()) {
        hud->ShowView();
        hud->Init();
    }
    if (auto* img = loadingrectImg.Get()) img->fillAmount = 0;
    PlayLoading();
}

// The bar fills on real time while the HUD's clock already runs behind the title screen.
void LoginView::PlayLoading() {
    lk::Image* img = loadingrectImg.Get();
    if (!img) {
        gameObject()->SetActive(false);
        return;
    }
    img->fillAmount = 0;
    lk::Tweens::KillAll(img->gameObject());
    lk::GameObject* self = gameObject();
    // The callback holds a Ref and asks it again at the end, so a screen destroyed during the fill
    // is simply skipped.
    lk::Ref<lk::GameObject> me(self);
    lk::Tweens::DOFillAmount(*img, 1.f, kLoadingSeconds)->SetUpdate(true).OnComplete([me] {
        if (auto* go = me.Get()) go->SetActive(false);
    });
}

void LoginView::OpenSettingView() {
    PlayClick();
    if (auto* ui = UIManager::GetInstance(); ui && ui->settingView) ui->settingView->ShowView();
}

void LoginView::ShowView() {
    // A game left before its loading bar filled must not hide the title screen afterwards.
    if (auto* img = loadingrectImg.Get()) lk::Tweens::KillAll(img->gameObject());
    if (auto* o = loadingrect.Get()) o->SetActive(false);
    if (auto* o = gameStart.Get()) o->SetActive(true);
    gameObject()->SetActive(true);
    // A game can be left while its time scale is 0; without this the next one would start frozen.
    lk::Time::SetTimeScale(1);
}
