/*
 * Shows the pause dialog; continuing goes through the HUD's StopClick, the same method its stop
 * button calls, and leaving goes through GameEndView::LeaveGame before the dialog hides.
 */
#include "screens/PauseView.hpp"

#include "screens/GameEndView.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/UIManager.hpp"

bool PauseView::IsShown() const { return gameObject()->activeSelf(); }

void PauseView::ShowView() { gameObject()->SetActive(true); }

void PauseView::HideView() { gameObject()->SetActive(false); }

void PauseView::AgainClick() {
    PlayClick();
    HideView();
    if (auto* ui = UIManager::GetInstance(); ui && ui->gameView) ui->gameView->StopClick();
}

void PauseView::GameEnd() {
    PlayClick();
    GameEndView::LeaveGame();
    HideView();
}
