/*
 * Shows the dialog for holding too many cards at the year end and carries out the player's choice.
 * Selling is handed to GameView; the reward video reports back through the cardEnd event, whose
 * handler asks GameControll to move on to the next year.
 */
#include "screens/CardEndView.hpp"

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/UIManager.hpp"
#include "services/AndroidTest.hpp"
#include "services/EventManager.hpp"
#include "table/EntityManager.hpp"

CardEndView::~CardEndView() = default;

bool CardEndView::IsShown() const { return gameObject()->activeSelf(); }

void CardEndView::ShowView() {
    if (!isinit) {
        if (auto* bus = EventManager::Instance()) {
            // The handler captures this, so OnDestroy has to remove it. isinit stops a second
            // showing from registering again, and stays false without a bus so that a later
            // showing retries.
            bus->RegisterEvent(EventEnum::cardEnd, [this] { cardEndClick(); });
            isinit = true;
        }
    }
    PlayDialogOpen();
    gameObject()->SetActive(true);
    auto* dm = DataManager::Instance();
    auto* em = EntityManager::GetInstance();
    if (dm && showText) {
        int limit = dm->GetYearCard(dm->userData.year);
        int count = em ? static_cast<int>(em->GoodIcons.size()) : 0;
        showText->text = "卡牌上限为:" + std::to_string(limit) + ",当前为:" + std::to_string(count) + ".超出上限！";
    }
}

void CardEndView::HideView() { gameObject()->SetActive(false); }

void CardEndView::CardSell() {
    PlayClick();
    HideView();
    if (auto* ui = UIManager::GetInstance(); ui && ui->gameView) ui->gameView->CardSellState();
}

void CardEndView::VideoCard() {
    PlayClick();
    if (auto* a = AndroidTest::Instance()) a->LoadReward(EventEnum::cardEnd);
}

void CardEndView::cardEndClick() {
    auto* gc = GameControll::Instance();
    if (!gc) return;
    // The flag is up just for the call to GetCanNextYear and is cleared straight after it.
    gc->isMax = true;
    HideView();
    gc->GetCanNextYear();
    gc->isMax = false;
}

void CardEndView::OnDestroy() {
    if (!isinit) return;
    if (auto* bus = EventManager::Instance()) bus->RemoveEvent(EventEnum::cardEnd);
}
