/*
 * Fills one table card from its data row, keeps its labels in step with its numbers, and updates
 * the save as the card is stacked, sold or destroyed. A loose card has its own group listed in the
 * save; joining a stack takes that group out. SetData fills the card, SetbasicEntityInfo copies
 * the live numbers back into the record, and DestoryGood or OnDestroy takes the card out of the
 * registry and out of its stack or the save. Steps that need a manager are skipped while that
 * manager is absent.
 */
#include "table/BasicEntity.hpp"

#include <algorithm>
#include <cmath>

#include "data/DataManager.hpp"
#include "data/TableLoader.hpp"
#include "flow/GameControll.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "screens/GameView.hpp"
#include "screens/UIManager.hpp"
#include "services/AudioManager.hpp"
#include "table/BasicEntityRateManager.hpp"
#include "table/EntityManager.hpp"
#include "table/ParentEntity.hpp"

namespace {
constexpr int kHuman = 101;
constexpr int kEnemy = 601;
constexpr int kProducer = 11;

User* SaveRecord() {
    auto* dm = DataManager::Instance();
    return dm ? &dm->userData : nullptr;
}

// Compares the shared pointers, so two groups with equal content still count as different.
bool HoldsGroup(const User& u, const EntityGroupPtr& g) {
    return std::find(u.basicEntityInfos.begin(), u.basicEntityInfos.end(), g) != u.basicEntityInfos.end();
}

void SetText(const lk::Ref<lk::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->text = text;
}

void Show(const lk::Ref<lk::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}
}  // namespace

BasicEntity::BasicEntity() : basicEntityInfos(std::make_shared<EntityGroup>()) {}

// The template's bindings are copied (and remapped to the clone's parts); the state is not.
BasicEntity::BasicEntity(const BasicEntity& o)
    : lk::Behaviour(o),
      T_Name(o.T_Name),
      T_price(o.T_price),
      T_hpValue(o.T_hpValue),
      g_price(o.g_price),
      g_hp(o.g_hp),
      _goodSprite(o._goodSprite),
      childTrans(o.childTrans),
      pos(o.pos),
      loadingrect(o.loadingrect),
      loading(o.loading),
      SpriteRenderer(o.SpriteRenderer),
      canvas(o.canvas),
      fightgoj(o.fightgoj),
      redText(o.redText),
      basicEntityInfos(std::make_shared<EntityGroup>()) {}

BasicEntity::~BasicEntity() = default;

// After a clone the copied references still point into the template, and writing a label would
// change the template's text. Refs are remapped in place; childTrans and pos are raw pointers, so
// their mapped values are assigned back.
void BasicEntity::RemapRefs(const lk::CloneMap& m) {
    m.Remap(T_Name);
    m.Remap(T_price);
    m.Remap(T_hpValue);
    m.Remap(g_price);
    m.Remap(g_hp);
    m.Remap(_goodSprite);
    childTrans = m.Remap(childTrans);
    for (auto& p : pos) p = m.Remap(p);
    m.Remap(loadingrect);
    m.Remap(loading);
    m.Remap(SpriteRenderer);
    m.Remap(canvas);
    m.Remap(fightgoj);
    m.Remap(redText);
}

ParentEntity* BasicEntity::ParentEntityInfo() const { return _parentEntityInfo.Get(); }

void BasicEntity::SetParentEntityInfo(ParentEntity* stack) {
    User* u = SaveRecord();
    if (stack) {
        _parentEntityInfo = stack;
        if (u) u->RemoveGroup(basicEntityInfos);
        return;
    }
    _parentEntityInfo.Reset();
    lk::Log("---------");
    if (!basicEntityInfo) return;  // never placed: nothing to save
    // A card restored inside a stack was handed the stack's whole saved group; once loose it must be
    // saved as a group of its own record alone.
    if (!basicEntityInfos || basicEntityInfos->size() != 1 || basicEntityInfos->front() != basicEntityInfo)
        basicEntityInfos = std::make_shared<EntityGroup>(1, basicEntityInfo);
    // The search prevents a second entry when an already loose card is set loose again.
    if (u && !HoldsGroup(*u, basicEntityInfos)) u->basicEntityInfos.push_back(basicEntityInfos);
}

void BasicEntity::SetD_attackValue(int v) {
    D_attack = v;
    SetText(T_price, std::to_string(v));
}

void BasicEntity::SetD_hpValue(int v) {
    D_hp = v;
    SetText(T_hpValue, std::to_string(v));
}

// The order matters: NewSetData loads the row's numbers first, so a new record copies them, and
// with isagain the record's numbers overwrite them last. With 3 as the row's value1 and 5 as the
// saved Attack, the card passes through 3 and ends at 5.
void BasicEntity::SetData(const ItemEntity* row, bool isagain, BasicEntityInfoPtr record, EntityGroupPtr group) {
    NewSetData(row);
    if (record) {
        basicEntityInfo = std::move(record);
    } else {
        basicEntityInfo = std::make_shared<BasicEntityInfo>();
        basicEntityInfo->ID = row ? row->ID : 0;
        SetbasicEntityInfo();
    }
    if (group) {
        // Already part of the restored save.
        basicEntityInfos = std::move(group);
    } else if (!ParentEntityInfo()) {
        // For a card already in a stack this is skipped and the group stays as it was;
        // SetParentEntityInfo(nullptr) builds one with this record when the card comes loose.
        basicEntityInfos->push_back(basicEntityInfo);
        if (User* u = SaveRecord()) u->basicEntityInfos.push_back(basicEntityInfos);
    }
    if (isagain) {
        D_hp = basicEntityInfo->Hp;
        D_MaxHp = basicEntityInfo->MaxHp;
        D_attack = basicEntityInfo->Attack;
        D_MaxAttack = basicEntityInfo->MaxAttack;
        SetValues();
    }
}

void BasicEntity::NewSetData(const ItemEntity* row) {
    D_itemEntity = row;
    if (!row) return;
    SetText(T_Name, row->name);
    if (auto* img = _goodSprite.Get()) {
        auto* gc = GameControll::Instance();
        img->sprite = gc && gc->icon_SpriteAtlas ? gc->icon_SpriteAtlas->GetSprite(row->res) : nullptr;
    }
    if (row->value1 != 0) {
        Show(g_price, true);
        SetText(T_price, std::to_string(row->value1));
        D_attack = D_MaxAttack = row->value1;
    } else {
        Show(g_price, false);
    }
    if (row->value2 != 0) {
        Show(g_hp, true);
        SetText(T_hpValue, std::to_string(row->value2));
        D_hp = D_MaxHp = row->value2;
    } else {
        Show(g_hp, false);
    }
    Show(loadingrect, false);
    SetIsEnemy();
    if (auto* sr = SpriteRenderer.Get())
        if (auto* dm = DataManager::Instance()) sr->sprite = dm->GetTypeSprite(row->type);
    basicState = BasicState::normal;
    Show(fightgoj, false);
}

void BasicEntity::SetIsEnemy() {
    SetLayer();
    if (ItemType() == kHuman) {
        // ItemType() is 0 without a row, so reaching this line proves that D_itemEntity is set.
        // The stored maximum only grows: with 7 stored, a card with ID 5 leaves it at 7.
        if (User* u = SaveRecord()) u->MaxhumanID = std::max(u->MaxhumanID, D_itemEntity->ID);
        attackTime = 1.2f;
        isHuman = true;
    } else {
        isHuman = false;
    }
}

void BasicEntity::SetLayer() {
    // A card without a row has type 0, so it counts as no enemy and goes to the gameCollider
    // layer.
    isEnemy = ItemType() == kEnemy;
    gameObject()->SetLayer(lk::Layers::NameToLayer(isEnemy ? "enemy" : "gameCollider"));
}

void BasicEntity::SetValues() {
    SetText(T_hpValue, std::to_string(D_hp));
    SetText(T_price, std::to_string(D_attack));
}

void BasicEntity::SetMaxValue(int attack, int hp) {
    D_attack = D_MaxAttack = attack;
    D_hp = D_MaxHp = hp;
    SetValues();
}

// Raises the maximum and the current number together, so a wound keeps its size: 3 of 10 hp with
// num 2 becomes 5 of 12. Attribute 1 is attack and 2 is hp; other values change no number.
void BasicEntity::EatGood(const Compose3Entity* row) {
    if (!row) return;
    if (row->attribute == 1) {
        D_MaxAttack += row->num;
        D_attack += row->num;
    } else if (row->attribute == 2) {
        D_MaxHp += row->num;
        D_hp += row->num;
    }
    SetValues();
}

void BasicEntity::SetbasicEntityInfo() {
    if (!basicEntityInfo) return;
    lk::Vec3 p = transform().position();
    basicEntityInfo->x = p.x;
    basicEntityInfo->y = p.y;
    basicEntityInfo->z = p.z;
    // Current numbers, so boosts, wounds and half-eaten food survive a continue.
    basicEntityInfo->MaxHp = D_MaxHp;
    basicEntityInfo->Hp = D_hp;
    basicEntityInfo->MaxAttack = D_MaxAttack;
    basicEntityInfo->Attack = D_attack;
}

void BasicEntity::SetOrderLayer(int order) {
    if (auto* sr = SpriteRenderer.Get()) sr->sortingOrder = order;
    if (auto* c = canvas.Get()) c->sortingOrder = order;
    nowSortOrderIndex = order;
}

// Lifts the card without storing the new order, so ReSetIndex can put it back: order 4 is drawn at
// 103, then at 4 again.
void BasicEntity::SetUpIndex() {
    if (auto* sr = SpriteRenderer.Get()) sr->sortingOrder = nowSortOrderIndex + 99;
    if (auto* c = canvas.Get()) c->sortingOrder = nowSortOrderIndex + 99;
}

void BasicEntity::ReSetIndex() { SetOrderLayer(nowSortOrderIndex); }

void BasicEntity::SetLoadingRect(float fill) {
    if (IsDestroying() || gameObject()->IsDestroying()) return;
    Show(loadingrect, true);
    if (auto* img = loading.Get()) img->fillAmount = fill;
}

void BasicEntity::HideLoading() {
    if (IsDestroying() || gameObject()->IsDestroying()) return;
    Show(loadingrect, false);
}

lk::Transform* BasicEntity::GetRandomTrans() {
    if (pos.empty()) return &transform();
    auto* gc = GameControll::Instance();
    double r = gc ? gc->_random.NextDouble() : 0.0;
    // With four drop points a draw of 0.6 gives floor(2.4) = 2, the third point. The min below
    // keeps even a draw of 1.0 inside the list, turning 4 into 3.
    size_t i = static_cast<size_t>(std::floor(r * static_cast<double>(pos.size())));
    return pos[std::min(i, pos.size() - 1)];
}

bool BasicEntity::CanPlaceBasicEntity(const BasicEntity* underBasic) const {
    auto* dm = DataManager::Instance();
    if (!dm || !underBasic || !D_itemEntity) return false;
    const ItemTypeEntity* t = dm->D_itemTypeList.Find(ItemType());
    if (!t) return false;
    const std::vector<std::string> types = TableLoader::SplitBars(t->downType);
    // Whole entries are compared as text: if the entries are 101 and 11, a card of type 11 may lie
    // below this one, but type 1 may not.
    return std::find(types.begin(), types.end(), std::to_string(underBasic->ItemType())) != types.end();
}

void BasicEntity::StopRate() {
    ParentEntity* stack = ParentEntityInfo();
    if (!stack || !stack->NowEntityInfo()) return;
    // The stop needs the RateInfo of the current EntityInfo, so it comes before that object is
    // replaced by an empty one.
    if (auto* rm = BasicEntityRateManager::Instance()) rm->StopRate(stack->NowEntityInfo()->RateInfo);
    stack->SetNowEntityInfo(std::make_shared<EntityInfo>());
}

void BasicEntity::Sell() {
    if (ParentEntityInfo())
        if (auto* em = EntityManager::GetInstance()) em->SplitOneBasicEntity(this);
    // Humans and producers are not sold, but the split above has already been requested for them.
    if (isHuman || ItemType() == kProducer) return;
    StopRate();
    // Paid from the row, not from D_attack, so boosts or losses do not change the price.
    if (D_itemEntity && D_itemEntity->value1 != 0)
        if (User* u = SaveRecord()) u->good3 += D_itemEntity->value1;
    DestoryGood();
    if (auto* gc = GameControll::Instance())
        if (gc->SellGoj) gc->SellGoj->SetActive(true);
    AudioManager::PlayGameEffect("sound/chushou");
    if (auto* ui = UIManager::GetInstance())
        if (auto* view = ui->gameView.Get()) {
            view->SetGoods();
            view->CardSellState();
        }
}

// Takes the card out of its stack or the save, then out of the registry, and only then destroys
// the object, while the card's own links are still usable.
void BasicEntity::DestoryGood() {
    if (ParentEntity* stack = ParentEntityInfo()) {
        stack->RemoveOneItem(this);
    } else if (User* u = SaveRecord()) {
        u->RemoveGroup(basicEntityInfos);
    }
    if (auto* em = EntityManager::GetInstance()) em->RemoveCard(this);
    gameObject()->scene().Destroy(gameObject());
}

void BasicEntity::ClickGood() { lk::Log("我被点击了"); }

int BasicEntity::ItemId() const { return D_itemEntity ? D_itemEntity->ID : 0; }
int BasicEntity::ItemType() const { return D_itemEntity ? D_itemEntity->type : 0; }

// A card destroyed without DestoryGood (say, below a producer that wore out) must not linger in the
// registry or leave its record in the save.
void BasicEntity::OnDestroy() {
    if (auto* em = EntityManager::GetInstance()) em->RemoveCard(this);
    if (ParentEntity* stack = _parentEntityInfo.Get()) {
        // If DestoryGood has already taken the card out of the stack, the index is negative and
        // the removal is not repeated.
        if (stack->IndexOf(this) >= 0) stack->RemoveOneItem(this);
    } else if (basicEntityInfo) {
        if (User* u = SaveRecord()) u->RemoveGroup(basicEntityInfos);
    }
}
