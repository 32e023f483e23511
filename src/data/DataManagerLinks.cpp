// The store's calls into the registry, the game controller and the HUD.
#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Render.hpp"
#include "screens/GameView.hpp"
#include "screens/UIManager.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

lk::Random& DataManager::SharedRandom() {
    if (auto* gc = GameControll::Instance()) return gc->_random;
    return fallbackRandom_;
}

std::vector<int> DataManager::TableCardIds() const {
    std::vector<int> ids;
    auto* em = EntityManager::GetInstance();
    if (!em) return ids;
    for (BasicEntity* card : em->Cards())
        if (card->D_itemEntity) ids.push_back(card->D_itemEntity->ID);
    return ids;
}

const lk::Sprite* DataManager::GetTypeSprite(int type) const {
    auto* gc = GameControll::Instance();
    if (!gc || !gc->card_SpriteAtlas) return nullptr;
    return gc->card_SpriteAtlas->GetSprite(GetTypeSpriteName(type));
}

void DataManager::SaveUserData() {
    if (auto* em = EntityManager::GetInstance()) {
        const auto& cards = em->GoodIcons;
        for (size_t i = 0; i < cards.size(); ++i) {
            // Cards, their objects and records lie all over the heap: ask for them a few cards ahead,
            // each once the one it is reached through has arrived, so the walk does not wait on each.
            if (i + 12 < cards.size()) __builtin_prefetch(cards[i + 12].Token().get());
            if (i + 8 < cards.size()) __builtin_prefetch(cards[i + 8].Raw());
            if (i + 4 < cards.size())
                if (BasicEntity* ahead = cards[i + 4].Get()) {
                    __builtin_prefetch(&ahead->gameObject()->transform());
                    __builtin_prefetch(ahead->basicEntityInfo.get());
                }
            if (BasicEntity* card = cards[i].Get()) card->SetbasicEntityInfo();
        }
    }
    if (auto* gc = GameControll::Instance())
        for (BagIcon* bag : gc->BagIcons)
            if (bag) bag->SetBagInfo();
    SetData(kUserKey, userData);
}

void DataManager::AddOverTask(int taskID) {
    auto& done = userData.overTaskid;
    if (std::find(done.begin(), done.end(), taskID) != done.end()) return;
    done.push_back(taskID);
    if (auto* ui = UIManager::GetInstance())
        if (GameView* view = ui->gameView.Get()) view->SetTaskInfo();
}
