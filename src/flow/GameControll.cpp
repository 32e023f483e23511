// Placing cards, packs and recipe cards, and rebuilding a saved table.
#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/BagIcon.hpp"
#include "flow/GameControll.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "screens/GameView.hpp"
#include "screens/PeifangIcon.hpp"
#include "screens/UIManager.hpp"
#include "services/AudioManager.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
// Set by Awake and null again after the controller is destroyed, so callers of Instance must test
// it.
GameControll* inst = nullptr;

struct TaskByItem {
    int itemId;
    int taskId;
};
// Looked up by InitItem each time it makes a card: item 201, for example, reports task 104. Cards
// dealt through InitGood do not pass this table.
constexpr TaskByItem kItemTasks[] = {
    {201, 104},   {207, 107},   {20101, 108}, {30311, 110}, {30312, 111}, {30313, 112}, {30314, 113},
    {30315, 114}, {30316, 115}, {30317, 116}, {30318, 117}, {30319, 118}, {30320, 119},
};

}  // namespace

// Seven slots exist from the start because SetupFlow fills indices 0 to 6 by assignment, not by
// push_back.
GameControll::GameControll() : bagpos(7, nullptr) {}
GameControll::~GameControll() = default;

GameControll* GameControll::Instance() { return inst; }

void GameControll::Awake() { inst = this; }

void GameControll::OnDestroy() {
    // A controller destroyed after a newer one has awoken must not wipe out the newer one's
    // registration.
    if (inst == this) inst = nullptr;
}

// Falls back to gamecontent while the pack template is unbound or has no parent. Before either is
// bound the result is null.
lk::Transform* GameControll::SpawnParent() const {
    if (_bagIcon && _bagIcon->gameObject()->transform().parent()) return _bagIcon->gameObject()->transform().parent();
    return gamecontent;
}

GameView* GameControll::Hud() {
    // A failed lookup is not remembered, so the HUD is asked for again on the next call until the
    // screens exist.
    if (!gameView)
        if (auto* ui = UIManager::GetInstance()) gameView = ui->gameView.Get();
    return gameView;
}

void GameControll::RefreshGoods() {
    if (GameView* hud = Hud()) hud->SetGoods();
}

// Clones the card template, fills it and registers it with EntityManager. Fresh cards come with no
// record or group; Restore passes the saved ones. Returns null, having created nothing, when the
// row, the template or the manager is missing.
BasicEntity* GameControll::InitItem(const ItemEntity* row, lk::Vec3 position, bool isagain, BasicEntityInfoPtr record,
                                    EntityGroupPtr group) {
    auto* em = EntityManager::GetInstance();
    if (!row || !basicEntity || !em) {
        lk::Log("InitItem: no item row or no card template");
        return nullptr;
    }
    lk::GameObject* go = gameObject()->scene().Instantiate(*basicEntity->gameObject(), SpawnParent());
    auto* card = go->GetComponent<BasicEntity>();
    if (auto* dm = DataManager::Instance()) {
        for (const auto& t : kItemTasks)
            if (t.itemId == row->ID) dm->AddOverTask(t.taskId);
    }
    AudioManager::PlayGameEffect("sound/hecheng");
    // Record and group are moved from here, so neither parameter may be used further down.
    card->SetData(row, isagain, std::move(record), std::move(group));
    go->SetActive(true);
    go->transform().SetPosition(position);
    em->AddBasicEntity(card);
    RefreshGoods();
    // Left until the card is placed and registered, since this puts it in a stack of its own. Init
    // relies on that stack being there when InitItem returns.
    if (row->type == 11) em->SetSpecialParentEntity(card);
    return card;
}

// Makes the card for one entry of a pack, always as a fresh card. An entry whose itemID has no
// item row is logged and skipped; without an anchor the clone stays where it was instantiated.
void GameControll::InitGood(const BagEntity* row, lk::Transform* anchor) {
    auto* dm = DataManager::Instance();
    auto* em = EntityManager::GetInstance();
    if (!row || !dm || !em || !basicEntity) return;
    const ItemEntity* item = dm->D_itemList.Find(row->itemID);
    if (!item) {
        lk::Log("InitGood: no item row " + std::to_string(row->itemID));
        return;
    }
    lk::GameObject* go = gameObject()->scene().Instantiate(*basicEntity->gameObject(), SpawnParent());
    auto* card = go->GetComponent<BasicEntity>();
    card->SetData(item, false, nullptr, nullptr);
    go->SetActive(true);
    if (anchor) go->transform().SetPosition(anchor->position());
    em->AddBasicEntity(card);
    AudioManager::PlayGameEffect("sound/hecheng");
    RefreshGoods();
    if (item->type == 11) em->SetSpecialParentEntity(card);
}

// Shared by shop slots and saved packs. SetData comes before SetRandomBagEntity, so the pack has
// its row and any saved record before its contents are drawn.
BagIcon* GameControll::InitBagOnPos(const BagPriceEntity* row, lk::Vec3 position, bool isAgain, const BagInfo* record) {
    if (!row || !_bagIcon) {
        lk::Log("InitBagOnPos: no pack row or no pack template");
        return nullptr;
    }
    lk::GameObject* go =
        gameObject()->scene().Instantiate(*_bagIcon->gameObject(), _bagIcon->gameObject()->transform().parent());
    auto* bag = go->GetComponent<BagIcon>();
    bag->SetData(row, isAgain, record);
    go->SetActive(true);
    bag->SetRandomBagEntity();
    go->transform().SetPosition(position);
    if (row->ID == 101)
        if (auto* dm = DataManager::Instance()) dm->AddOverTask(101);
    // The list holds plain pointers, so a pack has to be taken out with RemoveBagIcon before it is
    // destroyed.
    BagIcons.push_back(bag);
    return bag;
}

// A slot index out of range or not bound is logged, but the pack is still placed, at the default
// position.
void GameControll::InitBagInfo(int i, const BagPriceEntity* row) {
    lk::Vec3 at{};
    if (i >= 0 && i < static_cast<int>(bagpos.size()) && bagpos[i])
        at = bagpos[i]->position();
    else
        lk::Log("InitBagInfo: no pack slot " + std::to_string(i));
    InitBagOnPos(row, at, false, nullptr);
}

void GameControll::InitPeifang(int id, lk::Transform* anchor) {
    lk::Log("-----");
    lk::Log(std::to_string(id));
    // Recorded first, so the recipe is kept even when there is no template to show it with.
    if (auto* dm = DataManager::Instance()) dm->userData.peifang.push_back(id);
    if (!_peifangIcon)
        if (auto* ui = UIManager::GetInstance()) _peifangIcon = ui->PeifangIconTemplate();
    if (!_peifangIcon) return;
    lk::GameObject* go = gameObject()->scene().Instantiate(*_peifangIcon->gameObject(), SpawnParent());
    auto* icon = go->GetComponent<PeifangIcon>();
    // Placed before the reveal starts, so the flight begins at the pack.
    if (anchor) go->transform().SetPosition(anchor->position());
    go->SetActive(true);
    if (icon) icon->SetPeifangIndex(id);
}

// Forgets the pack without destroying it; a pointer that is not in the list changes nothing.
void GameControll::RemoveBagIcon(BagIcon* bag) {
    BagIcons.erase(std::remove(BagIcons.begin(), BagIcons.end(), bag), BagIcons.end());
}

void GameControll::OnDispose() {
    // A pack's OnDispose may take packs out of this list. Going from the back keeps the lower
    // indices valid, and the bounds test covers a call that removes more than one: if three packs
    // shrink to one, index 1 is skipped.
    for (int i = static_cast<int>(BagIcons.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(BagIcons.size())) continue;
        BagIcons[i]->OnDispose();
    }
    BagIcons.clear();
    // Leaving a game: nothing of its dead may come back in the next one.
    ResetForNewGame();
}

void GameControll::ResetForNewGame() {
    killHuman.clear();
    isMax = false;
}

namespace {
// A saved card placed again where it lay, with its saved numbers; null when its item is unknown.
BasicEntity* Restore(GameControll& gc, const DataManager& dm, const BasicEntityInfoPtr& rec, EntityGroupPtr group) {
    // A null record is treated like an unknown item.
    const ItemEntity* row = rec ? dm.D_itemList.Find(rec->ID) : nullptr;
    if (!row) {
        lk::Log("Init: the save names a missing item");
        return nullptr;
    }
    return gc.InitItem(row, {rec->x, rec->y, rec->z}, true, rec, std::move(group));
}
}  // namespace

// Rebuilds stacks first, then packs. A saved group takes one of three paths: a producer on top, a
// producer further down, or a plain stack, which alone keeps its saved group object.
void GameControll::Init() {
    ResetForNewGame();
    auto* dm = DataManager::Instance();
    auto* em = EntityManager::GetInstance();
    if (!dm || !em) return;
    User& user = dm->userData;
    // The walk replaces groups as it goes; walk a copy so every group is visited once.
    const std::vector<EntityGroupPtr> groups = user.basicEntityInfos;
    for (int g = static_cast<int>(groups.size()) - 1; g >= 0; --g) {
        const EntityGroupPtr& group = groups[g];
        if (!group || group->empty()) {
            user.RemoveGroup(group);
            continue;
        }
        // A copy, because removing the group or restoring its cards may alter the original while
        // the loops below still index it.
        const EntityGroup records = *group;
        const ItemEntity* first = records.front() ? dm->D_itemList.Find(records.front()->ID) : nullptr;
        // A producer saved alone does not come this way; it takes the plain path at the end with
        // its group.
        if (first && first->type == 11 && records.size() > 1) {
            // A producer wraps itself in a stack of its own at once; the others join it below in
            // saved order, so the stack's data list ends as the saved group was.
            user.RemoveGroup(group);
            BasicEntity* top = Restore(*this, *dm, records[0], nullptr);
            ParentEntity* stack = top ? top->ParentEntityInfo() : nullptr;
            for (size_t i = 1; i < records.size(); ++i) {
                BasicEntity* card = Restore(*this, *dm, records[i], nullptr);
                // A card that already has a stack is another producer and stays separate. If the
                // top card could not be restored, the rest are still placed, but loose.
                if (!card || !stack || card->ParentEntityInfo()) continue;
                em->ParentUnderBasic(stack, card);
            }
            continue;
        }
        bool producerBelow = false;
        for (size_t i = 1; i < records.size(); ++i) {
            const ItemEntity* row = records[i] ? dm->D_itemList.Find(records[i]->ID) : nullptr;
            if (row && row->type == 11) producerBelow = true;
        }
        if (producerBelow) {
            // The game never puts a producer below another card; a save that does is restored with
            // the producers beside the stack, so no card ends in two stacks.
            lk::Log("Init: a saved stack holds a producer below its top; it is placed beside the stack");
            user.RemoveGroup(group);
            // Collects the cards that did not wrap themselves; a single one left over needs no
            // stack.
            std::vector<BasicEntity*> column;
            for (const auto& rec : records) {
                BasicEntity* card = Restore(*this, *dm, rec, nullptr);
                if (card && !card->ParentEntityInfo()) column.push_back(card);
            }
            if (column.size() > 1) em->SetListBasicToParent(column, nullptr);
            continue;
        }
        std::vector<BasicEntity*> cards;
        for (const auto& rec : records)
            if (BasicEntity* card = Restore(*this, *dm, rec, group)) cards.push_back(card);
        // Unknown items are left out, so three records with one missing item give a stack of two,
        // and with two missing a single loose card.
        if (cards.size() > 1) em->SetListBasicToParent(cards, group);
    }
    // Copied so that placing a pack may change the saved list during the loop. The record handed
    // on points into this copy and is valid only until Init returns.
    const std::vector<BagInfo> bags = user.bagInfos;
    for (const BagInfo& info : bags) {
        const BagPriceEntity* row = dm->D_bagPriceList.Find(info.ID);
        if (!row) {
            lk::Log("Init: the save names a missing pack " + std::to_string(info.ID));
            continue;
        }
        InitBagOnPos(row, {info.x, info.y, info.z}, true, &info);
    }
}
