/*
 * Handles the moment a game has no humans left. The recover button only asks for a reward video;
 * the revival runs in HumanEndClick, which ShowView registers on the event bus under humanEnd.
 * Giving up opens the game end screen instead.
 */
#include "screens/HumanEndView.hpp"

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Time.hpp"
#include "screens/GameEndView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/UIManager.hpp"
#include "services/AndroidTest.hpp"
#include "services/EventManager.hpp"

HumanEndView::~HumanEndView() = default;

bool HumanEndView::IsShown() const { return gameObject()->activeSelf(); }

void HumanEndView::ShowView() {
    // isinit stays false while there is no bus, so a later showing tries the registration again.
    if (!isinit) {
        if (auto* bus = EventManager::Instance()) {
            bus->RegisterEvent(EventEnum::humanEnd, [this] { HumanEndClick(); });
            isinit = true;
        }
    }
    gameObject()->SetActive(true);
    if (auto* dm = DataManager::Instance(); dm && tipText)
        tipText->text = "第" + std::to_string(dm->userData.year) + "年";
    PlayDialogOpen();
}

void HumanEndView::HideView() { gameObject()->SetActive(false); }

void HumanEndView::HumanRecover() {
    PlayClick();
    if (auto* a = AndroidTest::Instance()) a->LoadReward(EventEnum::humanEnd);
}

void HumanEndView::GameOver() {
    PlayClick();
    if (auto* ui = UIManager::GetInstance(); ui && ui->gameEndView) ui->gameEndView->ShowView();
    HideView();
}

void HumanEndView::HumanEndClick() {
    auto* gc = GameControll::Instance();
    if (gc) gc->RecoverHuman();
    HideView();
    // Inside a year change the cycle goes on through GetCanNextYear; only otherwise does this
    // dialog set game time running again.
    if (gc && gc->isYearChange) gc->GetCanNextYear();
    else lk::Time::SetTimeScale(1);
}

void HumanEndView::OnDestroy() {
    if (!isinit) return;
    if (auto* bus = EventManager::Instance()) bus->RemoveEvent(EventEnum::humanEnd);
}
