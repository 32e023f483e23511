/*
 * Keeps the lists of cards and stacks on the table and joins, splits and dissolves stacks. A stack
 * is a ParentEntity component on its top card's object: the joining operations add it through
 * NewParent, give it cards, run SetState and enter it in ItemSParents. A split cuts the live cards
 * in two; the upper part stays where it is, and LowerPartLeaves turns the rest into a new stack or
 * a loose card. A stack's timer is reached through its NowEntityInfo, so it has to be stopped
 * while that state is still in place.
 */
#include "table/EntityManager.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Log.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "table/BasicEntity.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
lk::Ref<EntityManager> g_instance;

User* SaveRecord() {
    auto* dm = DataManager::Instance();
    return dm ? &dm->userData : nullptr;
}

void BodyOn(BasicEntity* card) {
    if (auto* rb = card->gameObject()->GetComponent<lk::Rigidbody2D>()) rb->SetSimulated(true);
}

// A card that stops being part of a stack: picked and pushed as a loose card again.
void BackOnTable(BasicEntity* card) {
    card->gameObject()->SetLayer(lk::Layers::NameToLayer("gameCollider"));
    card->gameObject()->SetTag("normal");
    BodyOn(card);
}

// Does nothing for a stack without a state or when there is no rate manager. StopRate itself
// ignores a null or idle timer, and for a running one it also hides the loading bar.
void StopTimerOf(ParentEntity* stack) {
    if (!stack->NowEntityInfo()) return;
    if (auto* rm = BasicEntityRateManager::Instance()) rm->StopRate(stack->NowEntityInfo()->RateInfo);
}

// Half-open range [from, to) with to cut at the end: on four cards, Slice(v, 1, 9) gives indexes 1
// to 3, and Slice(v, 4, 4) gives an empty list.
std::vector<BasicEntity*> Slice(const std::vector<BasicEntity*>& v, size_t from, size_t to) {
    if (from >= to || from >= v.size()) return {};
    return {v.begin() + static_cast<std::ptrdiff_t>(from),
            v.begin() + static_cast<std::ptrdiff_t>(std::min(to, v.size()))};
}
}  // namespace

EntityManager::~EntityManager() = default;

EntityManager* EntityManager::GetInstance() { return g_instance.Get(); }

void EntityManager::Awake() { g_instance = this; }

void EntityManager::OnDestroy() {
    // Compares the raw pointer, so a manager that goes away late does not clear the entry of
    // another one that has already taken its place.
    if (g_instance.Raw() == this) g_instance.Reset();
}

lk::GameObject* EntityManager::CardTemplate() const { return cardTemplate_.Get(); }
void EntityManager::SetCardTemplate(lk::GameObject* tmpl) { cardTemplate_ = tmpl; }

lk::Transform* EntityManager::TableRoot() const {
    auto* gc = GameControll::Instance();
    return gc ? gc->gamecontent : nullptr;
}

// Returns a copy of the live pointers, so a caller may destroy cards or change GoodIcons while it
// walks the result. Dead entries are skipped here but stay in the list until RemoveCard runs.
std::vector<BasicEntity*> EntityManager::Cards() const {
    std::vector<BasicEntity*> out;
    for (auto& r : GoodIcons)
        if (auto* c = r.Get()) out.push_back(c);
    return out;
}

std::vector<ParentEntity*> EntityManager::Stacks() const {
    std::vector<ParentEntity*> out;
    for (auto& r : ItemSParents)
        if (auto* p = r.Get()) out.push_back(p);
    return out;
}

// Besides the given stack this drops the entries whose object is already gone, so a call for an
// unlisted stack still tidies the list.
void EntityManager::RemoveParent(ParentEntity* stack) {
    ItemSParents.erase(std::remove_if(ItemSParents.begin(), ItemSParents.end(),
                                      [&](const lk::Ref<ParentEntity>& r) { return r.Raw() == stack || !r.Alive(); }),
                       ItemSParents.end());
}

void EntityManager::RemoveCard(BasicEntity* card) {
    GoodIcons.erase(std::remove_if(GoodIcons.begin(), GoodIcons.end(),
                                   [&](const lk::Ref<BasicEntity>& r) { return r.Raw() == card || !r.Alive(); }),
                    GoodIcons.end());
}

ParentEntity* EntityManager::NewParent(BasicEntity* top) {
    auto* stack = top->gameObject()->AddComponent<ParentEntity>();
    stack->Awake();  // its creation step, whether or not the engine has woken it yet
    return stack;
}

// Does not touch the card list of the stack it came from; the caller must have taken the card out
// of that list or be about to end the stack.
void EntityManager::MakeLoose(BasicEntity* card) {
    card->transform().SetParent(TableRoot(), true);
    BackOnTable(card);
    card->SetParentEntityInfo(nullptr);
}

// Ends a stack but keeps its top card, which stays where it is as a loose card. The cards below
// are not handled here, so the caller must place them itself.
void EntityManager::DissolveToTop(ParentEntity* stack) {
    StopTimerOf(stack);
    stack->RSetparentColliderSize();
    if (BasicEntity* top = stack->GetTopParent()) {
        BackOnTable(top);
        top->SetParentEntityInfo(nullptr);
    }
    RemoveParent(stack);
    stack->Dispose();
}

// There is no test for duplicates: adding a card twice leaves two entries, which CheckInvariant
// reports.
void EntityManager::AddBasicEntity(BasicEntity* card) {
    GoodIcons.emplace_back(card);
    lk::Log(std::to_string(GoodIcons.size()));
}

// Makes a stack of a single card. CheckInvariant accepts such a stack only for item type 11, the
// producers.
void EntityManager::SetSpecialParentEntity(BasicEntity* card) {
    ParentEntity* stack = NewParent(card);
    stack->SetDataInfos(nullptr);
    stack->AddTopGood(card);
    stack->SetState();
    ItemSParents.emplace_back(stack);
    stack->SetparentColliderSize();
}

void EntityManager::SetOneBasicEntityToParent(BasicEntity* topBasicEntity, BasicEntity* secondBasicEntity) {
    ParentEntity* stack = NewParent(topBasicEntity);
    stack->SetDataInfos(nullptr);
    stack->AddTopGood(topBasicEntity);
    stack->ListAddChild(secondBasicEntity);
    stack->SetState();
    ItemSParents.emplace_back(stack);
    stack->SetparentColliderSize();
}

void EntityManager::BasicUnderParent(BasicEntity* topBasicEntity, ParentEntity* childSParentEntity) {
    ParentEntity* stack = NewParent(topBasicEntity);
    stack->SetDataInfos(nullptr);
    stack->AddTopGood(topBasicEntity);
    ItemsParentMerge(stack, childSParentEntity);
    ItemSParents.emplace_back(stack);
    stack->SetparentColliderSize();
}

// The child's cards are read and handed over first, because the child is disposed at the end. Its
// timer is stopped in between, while the child still has the state that leads to it.
void EntityManager::ItemsParentMerge(ParentEntity* parentEntity, ParentEntity* childItemsparent) {
    parentEntity->ListAddChild(childItemsparent->SetChildrens());
    StopTimerOf(childItemsparent);
    parentEntity->SetState();
    parentEntity->SetparentColliderSize();
    RemoveParent(childItemsparent);
    childItemsparent->Dispose();
}

void EntityManager::ParentUnderBasic(ParentEntity* parentEntity, BasicEntity* basicEntity) {
    parentEntity->ListAddChild(basicEntity);
    parentEntity->SetState();
    parentEntity->SetparentColliderSize();
}

// Builds the stack from the top down, running SetState after each added card: four cards mean
// three ParentUnderBasic calls, on stacks of two, three and four cards.
ParentEntity* EntityManager::SetListBasicToParent(const std::vector<BasicEntity*>& cards, EntityGroupPtr savedGroup) {
    if (cards.empty()) return nullptr;
    ParentEntity* stack = NewParent(cards[0]);
    cards[0]->SetParentEntityInfo(stack);
    // The restored group holds the records of these same cards. It leaves the save because a
    // record may stand there just once.
    if (savedGroup)
        if (User* u = SaveRecord()) u->RemoveGroup(savedGroup);
    stack->SetDataInfos(nullptr);
    stack->SetSetChildrens({cards[0]});
    for (size_t i = 1; i < cards.size(); ++i) ParentUnderBasic(stack, cards[i]);
    ItemSParents.emplace_back(stack);
    stack->SetAllDown();
    return stack;
}

// Shared by the splits: the lower part becomes a stack of its own, or a loose card.
namespace {
// Takes cards that the caller has already removed from their old stack; an empty list does
// nothing. With retest, SetState runs once more after the new stack has moved to the table root.
void LowerPartLeaves(EntityManager& em, const std::vector<BasicEntity*>& lower, bool retest) {
    if (lower.size() >= 2) {
        ParentEntity* fresh = em.SetListBasicToParent(lower, nullptr);
        fresh->SetparentColliderSize();
        // Cards hang from the card above them, so without this the new stack would go on moving
        // with the upper part, or be destroyed with it.
        lower[0]->transform().SetParent(em.TableRoot(), true);
        lower[0]->gameObject()->SetTag("normal");
        BodyOn(lower[0]);
        if (retest) fresh->SetState();
    } else if (lower.size() == 1) {
        em.MakeLoose(lower[0]);
    }
}
}  // namespace

void EntityManager::SplitParentEntity(ParentEntity* parentEntity, BasicEntity* childBasicEntity) {
    if (!parentEntity || !childBasicEntity) return;
    int i = parentEntity->IndexOf(childBasicEntity);
    if (i <= 0) return;
    std::vector<BasicEntity*> cards = parentEntity->SetChildrens();
    // Looked up again because SetChildrens leaves out destroyed cards, so a position in this list
    // can be lower than the one IndexOf gave. For cards A B C D split at C, i is 2, upper is A B
    // and lower is C D.
    i = static_cast<int>(std::find(cards.begin(), cards.end(), childBasicEntity) - cards.begin());
    std::vector<BasicEntity*> upper = Slice(cards, 0, static_cast<size_t>(i));
    std::vector<BasicEntity*> lower = Slice(cards, static_cast<size_t>(i), cards.size());
    if (upper.size() >= 2) {
        parentEntity->SetSetChildrens(upper);
        StopTimerOf(parentEntity);
        parentEntity->SetState();
        parentEntity->SetparentColliderSize();
    } else {
        DissolveToTop(parentEntity);
    }
    LowerPartLeaves(*this, lower, true);
}

// Unlike the overload above, this neither runs SetState on the upper part nor ends a stack left
// with one card or none. During a completion DeleteSpecial does that ending afterwards.
void EntityManager::SplitParentEntity(ParentEntity* parentEntity, int index) {
    if (!parentEntity) return;
    std::vector<BasicEntity*> cards = parentEntity->SetChildrens();
    if (index < 0 || index >= static_cast<int>(cards.size())) return;
    StopTimerOf(parentEntity);
    std::vector<BasicEntity*> upper = Slice(cards, 0, static_cast<size_t>(index));
    std::vector<BasicEntity*> lower = Slice(cards, static_cast<size_t>(index), cards.size());
    parentEntity->SetSetChildrens(upper);
    if (BasicEntity* top = cards.front()) {
        if (lk::BoxCollider2D* box = top->gameObject()->GetComponent<lk::BoxCollider2D>()) {
            // The size of a single card's box, the same as DeleteSpecial gives to the last card of
            // a stack.
            box->SetSize({1.1f, 1.3f});
            box->SetOffset({0, 0});
        }
        if (upper.size() <= 1) BackOnTable(top);
    }
    LowerPartLeaves(*this, lower, false);
}

// Takes one card out of the middle. For A B C D without B, A becomes loose as its stack dissolves,
// C and D form a new stack, and B ends up loose.
void EntityManager::SplitOneBasicEntity(BasicEntity* card) {
    if (!card) return;
    ParentEntity* stack = card->ParentEntityInfo();
    if (!stack) return;
    std::vector<BasicEntity*> cards = stack->SetChildrens();
    auto at = std::find(cards.begin(), cards.end(), card);
    if (at == cards.end()) return;
    size_t i = static_cast<size_t>(at - cards.begin());
    std::vector<BasicEntity*> upper = Slice(cards, 0, i);
    std::vector<BasicEntity*> lower = Slice(cards, i + 1, cards.size());
    if (upper.empty()) {
        RemoveParent(stack);
        stack->Dispose();
    } else if (upper.size() == 1) {
        DissolveToTop(stack);
    } else {
        stack->SetSetChildrens(upper);
        StopTimerOf(stack);
        stack->SetState();
        stack->SetparentColliderSize();
    }
    // The lower cards go before the card itself, since the first of them hangs from it and would
    // otherwise be carried along.
    LowerPartLeaves(*this, lower, false);
    MakeLoose(card);
}

void EntityManager::Dispose() {
    // Works on a copy from last to first, so entries that leave GoodIcons during the loop do not
    // disturb it.
    std::vector<BasicEntity*> cards = Cards();
    // Destruction is deferred to the end of the frame, so every pointer here stays valid.
    for (size_t k = cards.size(); k-- > 0;) cards[k]->DestoryGood();
}
