/*
 * Fills one shop offer from a pack row and sells that pack on a click. A purchase takes the price
 * from the player's stones, refreshes the HUD's counts and then passes the slot and row to
 * GameControll.
 */
#include "screens/GameGoodIcon.hpp"

#include "data/BagPriceEntity.hpp"
#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "screens/CommonTip.hpp"
#include "screens/GameView.hpp"
#include "screens/ScreenSound.hpp"
#include "screens/UIManager.hpp"

void GameGoodIcon::SetInfo(const BagPriceEntity& bagPriceEntity, int i) {
    if (auto* l = infoName.Get()) l->text = bagPriceEntity.name;
    if (auto* l = coinNum.Get()) l->text = std::to_string(bagPriceEntity.price);
    // The pack's own picture when the icon atlas has it; the layout's plain icon otherwise.
    if (auto* img = goodIcon.Get()) {
        auto* gc = GameControll::Instance();
        const lk::Sprite* s =
            gc && gc->icon_SpriteAtlas ? gc->icon_SpriteAtlas->GetSprite(bagPriceEntity.res) : nullptr;
        img->sprite = s;
        img->color.a = s ? 255 : 0;
    }
    // Just the address is kept, so the row must outlive this icon or be set again. GameView passes
    // elements of D_bagPrice.Sheet1, which must not reallocate while offers point into it.
    _bagPriceEntity = &bagPriceEntity;
    _bagID = bagPriceEntity.ID;
    _index = i;
}

void GameGoodIcon::ClickGoodIcon() {
    PlayClick();
    auto* dm = DataManager::Instance();
    if (!dm || !_bagPriceEntity) return;
    User& user = dm->userData;
    // Exactly the price is enough: 100 stones buy a pack of 100 and leave 0.
    if (user.good3 < _bagPriceEntity->price) {
        if (auto* ui = UIManager::GetInstance(); ui && ui->commonTip) ui->commonTip->ShowView("灵石不足");
        return;
    }
    user.good3 -= _bagPriceEntity->price;
    if (auto* ui = UIManager::GetInstance(); ui && ui->gameView) ui->gameView->SetGoods();
    if (auto* gc = GameControll::Instance()) gc->InitBagInfo(_index, _bagPriceEntity);
}
