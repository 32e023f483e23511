/*
 * Shows how a game ended and takes the player back to the title screen. Leaving is a static step
 * that needs no dialog: it saves the record, clears the table, swaps the HUD for the title view,
 * winds down the controllers and finally puts the saved record back.
 */
#include "screens/GameEndView.hpp"

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/KeyValueStore.hpp"
#include "screens/GameView.hpp"
#include "screens/LoginView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/UIManager.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"

bool GameEndView::IsShown() const { return gameObject()->activeSelf(); }

void GameEndView::ShowView() {
    PlayDialogOpen();
    gameObject()->SetActive(true);
    auto* dm = DataManager::Instance();
    auto* label = showText.Get();
    if (!dm || !label) return;
    const User& user = dm->userData;
    // A zero id means no realm was recorded, so there is no item name to look up.
    if (user.MaxhumanID != 0) {
        label->text = "生存了<color=#C8461B>" + std::to_string(user.year) + "</color>年\n最高境界<color=#C8461B>" +
                      dm->D_itemList[user.MaxhumanID].name + "</color>";
    } else {
        label->text = "少侠还没操作就结束了";
    }
}

void GameEndView::HideView() { gameObject()->SetActive(false); }

void GameEndView::ClickEnd() {
    PlayClick();
    LeaveGame();
    HideView();
}

void GameEndView::LeaveGame() {
    auto* dm = DataManager::Instance();
    auto& kv = lk::KeyValueStore::Get();
    // The stored record must be the game as it was left, not whatever the clearing below leaves
    // (each disposed pack writes the half-cleared record).
    std::optional<std::string> left;
    // Without a running controller nothing is captured, and the restore at the end is skipped.
    if (dm && GameControll::Instance()) {
        dm->SaveUserData();
        if (kv.HasKey(DataManager::kUserKey)) left = kv.GetString(DataManager::kUserKey);
    }
    if (auto* em = EntityManager::GetInstance()) em->Dispose();
    auto* ui = UIManager::GetInstance();
    if (ui && ui->gameView) ui->gameView->HideView();
    if (ui && ui->loginView) ui->loginView->ShowView();
    if (auto* gc = GameControll::Instance()) gc->OnDispose();
    if (auto* rm = BasicEntityRateManager::Instance()) rm->StopAll();
    // Has to stay last, since the clearing above may overwrite the record. Comparing first avoids
    // a write when nothing changed.
    if (left && kv.GetString(DataManager::kUserKey) != *left) kv.SetString(DataManager::kUserKey, *left);
}
