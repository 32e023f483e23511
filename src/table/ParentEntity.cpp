/*
 * Keeps a column of cards in step in three places: the Childrens list, the record group shared
 * with the save, and the transform chain in which a card hangs from the one above it. Cards join
 * through AddTopGood or ListAddChild. RemoveOneItem edits the two lists but not the transforms, so
 * AllResetChild has to rebuild the chain afterwards. The current state and its timer sit in
 * _nowEntityInfo, which must still be there when Dispose stops the timer.
 */
#include "table/ParentEntity.hpp"

#include <algorithm>

#include "data/DataManager.hpp"
#include "flow/GameControll.hpp"
#include "platform/Physics.hpp"
#include "platform/Scene.hpp"
#include "table/BasicEntity.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"

namespace {
User* SaveRecord() {
    auto* dm = DataManager::Instance();
    return dm ? &dm->userData : nullptr;
}

void AttachBelow(BasicEntity* card, BasicEntity* above) {
    // Without a childTrans the card hangs from the upper card's own transform; the zero local
    // position then puts both at the same spot.
    lk::Transform* anchor = above->childTrans ? above->childTrans : &above->transform();
    card->transform().SetParent(anchor, false);
    card->transform().SetLocalPosition({0, 0, 0});
}

void ToChildLayer(BasicEntity* card) {
    card->gameObject()->SetLayer(lk::Layers::NameToLayer("child"));
    card->gameObject()->SetTag("child");
}
}  // namespace

ParentEntity::ParentEntity()
    : _dataInfos(std::make_shared<EntityGroup>()), _nowEntityInfo(std::make_shared<EntityInfo>()) {}

// A clone gets an empty group and state of its own. Sharing the pointers would let edits to the
// clone change the source stack's save group.
ParentEntity::ParentEntity(const ParentEntity& o)
    : lk::Behaviour(o), _dataInfos(std::make_shared<EntityGroup>()), _nowEntityInfo(std::make_shared<EntityInfo>()) {}

ParentEntity::~ParentEntity() = default;

std::vector<BasicEntity*> ParentEntity::SetChildrens() const {
    std::vector<BasicEntity*> out;
    out.reserve(Childrens.size());
    // Dead references are skipped, so the result can be shorter than Count().
    for (auto& c : Childrens)
        if (auto* card = c.Get()) out.push_back(card);
    return out;
}

void ParentEntity::SetSetChildrens(const std::vector<BasicEntity*>& cards) {
    Childrens.assign(cards.begin(), cards.end());
    _dataInfos->clear();
    for (auto* c : cards) _dataInfos->push_back(c->basicEntityInfo);
}

void ParentEntity::Awake() {
    // A second call must not run on, or it would replace a state and timer set since the first
    // with a blank one.
    if (inited_) return;
    inited_ = true;
    gameObject()->SetLayer(lk::Layers::NameToLayer("parent"));
    _nowEntityInfo = std::make_shared<EntityInfo>();
}

void ParentEntity::OnDestroy() {
    if (auto* em = EntityManager::GetInstance()) em->RemoveParent(this);
    if (User* u = SaveRecord()) u->RemoveGroup(_dataInfos);
}

void ParentEntity::SetDataInfos(EntityGroupPtr list) {
    if (list) {
        // The list is shared, not copied, so later pushes and erases on _dataInfos also show in
        // whatever else holds it. It is not added to the save here; the caller answers for that.
        _dataInfos = std::move(list);
        return;
    }
    _dataInfos = std::make_shared<EntityGroup>();
    if (User* u = SaveRecord()) u->basicEntityInfos.push_back(_dataInfos);
}

void ParentEntity::AddTopGood(BasicEntity* card) {
    Childrens.emplace_back(card);
    _dataInfos->push_back(card->basicEntityInfo);
    card->SetParentEntityInfo(this);
    // The card is already in Childrens, so the first one gets order 0.
    card->SetOrderLayer(Count() - 1);
}

void ParentEntity::ListAddChild(BasicEntity* card) { ListAddChild(std::vector<BasicEntity*>{card}); }

// The cards below the first keep hanging from it: only the first is attached and relayered.
void ParentEntity::ListAddChild(const std::vector<BasicEntity*>& cards) {
    if (cards.empty()) return;
    // The old bottom card must be read before the insert below, which changes what back() returns.
    // In an empty column the first card is not attached to anything.
    if (BasicEntity* last = Childrens.empty() ? nullptr : Childrens.back().Get()) AttachBelow(cards[0], last);
    ToChildLayer(cards[0]);
    for (auto* c : cards) {
        c->SetParentEntityInfo(this);
        _dataInfos->push_back(c->basicEntityInfo);
    }
    Childrens.insert(Childrens.end(), cards.begin(), cards.end());
    // Joining three cards to a column of two renumbers the whole column 0 to 4, since the
    // newcomers still carry the orders of their old stack.
    SetAllOrders();
}

void ParentEntity::SetAllOrders() {
    int i = 0;
    for (auto* c : SetChildrens()) c->SetOrderLayer(i++);
}

void ParentEntity::AllResetChild() {
    std::vector<BasicEntity*> cards = SetChildrens();
    // A single card has no chain to rebuild, so its parent and order stay as they are.
    if (cards.size() < 2) return;
    auto* em = EntityManager::GetInstance();
    lk::Transform* root = em ? em->TableRoot() : nullptr;
    cards[0]->transform().SetParent(root, true);
    for (size_t i = 1; i < cards.size(); ++i) AttachBelow(cards[i], cards[i - 1]);
    SetAllDown();
}

void ParentEntity::SetAllUpLayer() {
    for (auto* c : SetChildrens()) c->SetUpIndex();
}

void ParentEntity::SetAllDown() {
    for (auto* c : SetChildrens()) c->ReSetIndex();
}

std::vector<int> ParentEntity::GetItems() const {
    std::vector<int> ids;
    for (auto* c : SetChildrens()) ids.push_back(c->ItemId());
    return ids;
}

BasicEntity* ParentEntity::GetTopParent() const { return Childrens.empty() ? nullptr : Childrens.front().Get(); }

bool ParentEntity::CanUnderChild() const {
    // A disposed stack has no state and so accepts nothing. Of the running states only output lets
    // cards join; the compose states refuse them.
    if (!_nowEntityInfo) return false;
    return _nowEntityInfo->EntityState == EntityState::normal || _nowEntityInfo->EntityState == EntityState::output;
}

void ParentEntity::SetLoadingRect(float fill) {
    if (BasicEntity* top = GetTopParent()) top->SetLoadingRect(fill);
}

void ParentEntity::HideLoadingRect() {
    if (BasicEntity* top = GetTopParent()) top->HideLoading();
}

void ParentEntity::RemoveOneItem(BasicEntity* card) {
    if (!card) return;
    // The record is found by pointer, not by item id, so another card of the same kind keeps its
    // own record.
    auto rec = std::find(_dataInfos->begin(), _dataInfos->end(), card->basicEntityInfo);
    if (rec != _dataInfos->end()) _dataInfos->erase(rec);
    auto it = std::find_if(Childrens.begin(), Childrens.end(), [&](const lk::Ref<BasicEntity>& r) { return r.Raw() == card; });
    if (it != Childrens.end()) Childrens.erase(it);
}

void ParentEntity::Dispose() {
    // The timer is stopped while _nowEntityInfo still holds its RateInfo, because that object is
    // the key the routine runs under.
    if (_nowEntityInfo)
        if (auto* rm = BasicEntityRateManager::Instance()) rm->StopRate(_nowEntityInfo->RateInfo);
    if (auto* em = EntityManager::GetInstance()) em->RemoveParent(this);
    if (User* u = SaveRecord()) u->RemoveGroup(_dataInfos);
    // The cards are let go, not destroyed; only this component is removed below.
    Childrens.clear();
    _nowEntityInfo = nullptr;
    disposed_ = true;
    if (!IsDestroying()) gameObject()->scene().Destroy(this);
}

namespace {
lk::BoxCollider2D* BoxOf(BasicEntity* card) { return card ? card->gameObject()->GetComponent<lk::BoxCollider2D>() : nullptr; }
}  // namespace

void ParentEntity::SetparentColliderSize() {
    lk::BoxCollider2D* box = BoxOf(GetTopParent());
    if (!box) return;
    // Three cards give extra 2, so height 1.8 and offset -0.25. The top edge stays at -0.25 + 0.9
    // = 0.65, the same as for one card, and the box grows downwards only. The max keeps an empty
    // column from giving a negative extra.
    float extra = static_cast<float>(std::max(Count(), 1) - 1);
    box->SetSize({1.1f, 1.3f + 0.25f * extra});
    box->SetOffset({0, -0.125f * extra});
}

void ParentEntity::RSetparentColliderSize() {
    if (lk::BoxCollider2D* box = BoxOf(GetTopParent())) {
        box->SetSize({1.1f, 1.3f});
        box->SetOffset({0, 0});
    }
}

int ParentEntity::IndexOf(const BasicEntity* card) const {
    for (size_t i = 0; i < Childrens.size(); ++i)
        if (Childrens[i].Raw() == card) return static_cast<int>(i);
    return -1;
}
