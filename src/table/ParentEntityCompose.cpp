// A stack's recipe test, consumption of cards and creation of products.
#include <algorithm>

#include "data/DataManager.hpp"
#include "data/TableLoader.hpp"
#include "flow/GameControll.hpp"
#include "platform/Physics.hpp"
#include "table/BasicEntity.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
constexpr int kHuman = 101;
constexpr int kProducer = 11;

RateInfoPtr NewTimer(int seconds, ParentEntity* stack) {
    auto r = std::make_shared<RateInfo>();
    // Both times start equal, so the timer begins with its full length left.
    r->allneedtime = r->leavetime = static_cast<float>(seconds);
    r->ParentEntityInfo = stack;
    return r;
}

}  // namespace

// Tests the column against the recipe tables in a fixed order and returns the first match:
// compose3, compose1, compose2, then production. Without a match it returns a fresh, normal state.
// The stack's own state is left alone, but a match can report a task to DataManager, so this is
// not a pure query.
EntityInfoPtr ParentEntity::GetIsCompelete() {
    auto info = std::make_shared<EntityInfo>();
    auto* dm = DataManager::Instance();
    BasicEntity* top = GetTopParent();
    if (!dm || !top) return info;
    const std::vector<int> ids = GetItems();
    // Timers are started by SetState once the state is stored, so a row whose time is 0 cannot
    // complete before the stack knows what it runs.
    if (const Compose3Entity* row = dm->GetIsCompose3(ids)) {
        info->EntityState = EntityState::compose3;
        info->D_Compose3Entity = row;
        info->RateInfo = NewTimer(row->time, this);
        return info;
    }
    if (const Compose1Entity* row = dm->GetIsCompose(ids)) {
        info->EntityState = EntityState::compose1;
        info->D_Compose1Entity = row;
        info->RateInfo = NewTimer(row->time, this);
        return info;
    }
    // This lookup also takes the top card's item id, as text, besides the ids of the whole column.
    if (const Compose2Entity* row = dm->GetIsSpecial(std::to_string(top->ItemId()), ids)) {
        info->EntityState = EntityState::compose2;
        info->D_Compose2Entity = row;
        info->RateInfo = NewTimer(row->time, this);
        if (row->ID == 3001) dm->AddOverTask(109);
        return info;
    }
    // A producer on top runs by itself, with no human needed below it.
    if (top->ItemType() == kProducer)
        if (const OutputEntity* row = dm->D_outputList.Find(top->ItemId())) {
            info->EntityState = EntityState::output;
            info->D_outputEntity = row;
            info->RateInfo = NewTimer(row->time, this);
            return info;
        }
    std::vector<BasicEntity*> cards = SetChildrens();
    // Looks for a card with an output row directly above a human, and the uppermost such pair
    // wins. In a column A, B, human, the first step skips A because B is not human, and the second
    // looks up B.
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        if (cards[i + 1]->ItemType() != kHuman) continue;
        const OutputEntity* row = dm->D_outputList.Find(cards[i]->ItemId());
        if (!row) continue;
        info->EntityState = EntityState::output;
        info->D_outputEntity = row;
        info->RateInfo = NewTimer(row->time, this);
        if (row->ID == 1001) dm->AddOverTask(103);
        if (row->ID == 1002) dm->AddOverTask(105);
        return info;
    }
    return info;
}

void ParentEntity::SetState() {
    EntityInfoPtr next = GetIsCompelete();
    auto* rm = BasicEntityRateManager::Instance();
    // The old timer is stopped before its state is replaced, since the RateInfo that identifies it
    // is reached through that state. Even an unchanged recipe therefore starts again from its full
    // time.
    if (_nowEntityInfo && rm) rm->StopRate(_nowEntityInfo->RateInfo);
    _nowEntityInfo = next;
    if (next->EntityState != EntityState::normal && rm) rm->StartRate(next->RateInfo);
}

void ParentEntity::DeleteGoodIcons(const std::string& goods) {
    // The text "0" stands for a recipe that consumes nothing.
    if (goods == "0") return;
    std::vector<BasicEntity*> cards = SetChildrens();
    std::vector<BasicEntity*> chosen;
    for (const std::string& piece : TableLoader::SplitBars(goods)) {
        // Each listed id takes the lowest matching card not yet chosen. Ids 5 and 5 on a column 5,
        // 7, 5 choose the bottom card first and then the top one. An id with no card left is
        // passed over.
        for (size_t k = cards.size(); k-- > 0;) {
            BasicEntity* c = cards[k];
            if (std::to_string(c->ItemId()) == piece && std::find(chosen.begin(), chosen.end(), c) == chosen.end()) {
                chosen.push_back(c);
                break;
            }
        }
    }
    if (chosen.empty()) return;
    const bool topConsumed = std::find(chosen.begin(), chosen.end(), cards.front()) != chosen.end();
    auto* em = EntityManager::GetInstance();
    lk::Transform* root = em ? em->TableRoot() : nullptr;
    // The chosen cards are first detached and unlisted, and destroyed only in the next loop, so
    // destroying one cannot take a neighbour in the chain with it.
    for (BasicEntity* c : chosen) {
        c->transform().SetParent(root, true);
        // Whatever hangs below must not go down with the consumed card.
        if (c->childTrans) {
            // The child list is copied because SetParent changes it during the loop. Children that
            // are not cards stay attached and go with the consumed card.
            std::vector<lk::Transform*> hanging = c->childTrans->children();
            for (lk::Transform* h : hanging)
                if (h->gameObject()->GetComponent<BasicEntity>()) h->SetParent(root, true);
        }
        RemoveOneItem(c);
    }
    for (BasicEntity* c : chosen) c->DestoryGood();
    AllResetChild();
    if (topConsumed) RehomeAfterTopConsumed();
}

// The stack lives on the top card's object and dies with it; the cards it leaves behind must stay on
// the table and in the save.
void ParentEntity::RehomeAfterTopConsumed() {
    // The live cards are copied out before both lists are cleared. After that the old group no
    // longer holds the records of cards that move elsewhere.
    std::vector<BasicEntity*> rest = SetChildrens();
    Childrens.clear();
    _dataInfos->clear();
    auto* em = EntityManager::GetInstance();
    if (!em || rest.empty()) return;
    if (rest.size() == 1) {
        em->MakeLoose(rest[0]);
        // Such a card can produce without a human, so it is not left merely loose.
        if (rest[0]->ItemType() == kProducer) em->SetSpecialParentEntity(rest[0]);
        return;
    }
    ParentEntity* fresh = em->SetListBasicToParent(rest, nullptr);
    fresh->SetparentColliderSize();
    // The new top card may have hung inside the old column, so it is put on the table root, loses
    // the child tag and gets its body simulated again.
    rest[0]->transform().SetParent(em->TableRoot(), true);
    rest[0]->gameObject()->SetTag("normal");
    if (auto* rb = rest[0]->gameObject()->GetComponent<lk::Rigidbody2D>()) rb->SetSimulated(true);
}

void ParentEntity::InitCreateGood(int goodID) {
    auto* dm = DataManager::Instance();
    auto* gc = GameControll::Instance();
    // The product appears at a place given by the top card. Once DeleteGoodIcons has consumed that
    // card this stack is empty and nothing would be created, so products have to come first.
    BasicEntity* top = GetTopParent();
    if (!dm || !gc || !top) return;
    const ItemEntity* row = dm->D_itemList.Find(goodID);
    if (!row) return;
    gc->InitItem(row, top->GetRandomTrans()->position(), false, nullptr, nullptr);
}
