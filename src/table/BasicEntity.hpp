#pragma once
// One card on the table: a human, a food, a material, a place, a tool, an enemy.
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Physics.hpp"
#include "platform/Render.hpp"
#include "platform/Tween.hpp"
#include "table/TableTypes.hpp"

class ParentEntity;

enum class BasicState { normal = 0, attack = 1, searching = 2 };

class BasicEntity : public lk::Behaviour {
public:
    BasicEntity();
    /// A clone starts with no record, no group of the template's and no stack.
    BasicEntity(const BasicEntity& o);
    ~BasicEntity() override;
    LK_CLONEABLE(BasicEntity)
    void RemapRefs(const lk::CloneMap& m) override;

    lk::Ref<lk::Label> T_Name;
    lk::Ref<lk::Label> T_price;
    lk::Ref<lk::Label> T_hpValue;
    lk::Ref<lk::GameObject> g_price;
    lk::Ref<lk::GameObject> g_hp;
    lk::Ref<lk::Image> _goodSprite;
    const ItemEntity* D_itemEntity = nullptr;  ///< owned by the data store
    lk::Transform* childTrans = nullptr;       ///< part of this card; lives as long as it
    bool isHuman = false;
    std::vector<lk::Transform*> pos;           ///< drop points, parts of this card
    lk::Ref<lk::GameObject> loadingrect;
    lk::Ref<lk::Image> loading;
    lk::Ref<ParentEntity> _parentEntityInfo;
    lk::Ref<lk::SpriteRenderer> SpriteRenderer;
    lk::Ref<lk::Canvas> canvas;
    int nowSortOrderIndex = 0;
    bool isEnemy = false;
    BasicState basicState = BasicState::normal;
    lk::Ref<BasicEntity> targetBasicEntity;
    BasicEntityInfoPtr basicEntityInfo;
    float movetime = 3;
    float attackTime = 1.5f;
    lk::Ref<lk::GameObject> fightgoj;
    int D_attack = 0;
    int D_hp = 0;
    int D_MaxAttack = 0;
    int D_MaxHp = 0;
    lk::Ref<lk::Label> redText;
    EntityGroupPtr basicEntityInfos;  ///< the card's own group while it lies loose
    lk::SequenceRef sequence;

    /// The stack holding the card, or nullptr while it lies loose.
    ParentEntity* ParentEntityInfo() const;
    /// Keeps the save in step: joining a stack takes the own group out, leaving puts it back.
    void SetParentEntityInfo(ParentEntity* stack);

    int D_attackValue() const { return D_attack; }
    void SetD_attackValue(int v);
    int D_hpValue() const { return D_hp; }
    void SetD_hpValue(int v);

    /// record and group are null for a new card; a restored card passes both.
    void SetData(const ItemEntity* row, bool isagain, BasicEntityInfoPtr record = nullptr,
                 EntityGroupPtr group = nullptr);
    void NewSetData(const ItemEntity* row);
    void SetIsEnemy();
    void SetLayer();
    void SetValues();
    void SetMaxValue(int attack, int hp);
    void EatGood(const Compose3Entity* row);
    /// Refreshes the record before a save write: position and the four numbers.
    void SetbasicEntityInfo();
    void SetOrderLayer(int order);
    void SetUpIndex();
    void ReSetIndex();
    void SetLoadingRect(float fill);
    void HideLoading();
    /// One of the drop points, drawn with the shared generator; the card itself when it has none.
    lk::Transform* GetRandomTrans();
    /// Whether underBasic may lie directly below this card in a stack.
    bool CanPlaceBasicEntity(const BasicEntity* underBasic) const;
    void StopRate();
    void Sell();
    void DestoryGood();
    void ClickGood();

    /// The row's item ID, 0 before the card is filled.
    int ItemId() const;
    /// The row's type, 0 before the card is filled.
    int ItemType() const;

    // Combat. Declared here, defined by the game flow in src/flow/BasicEntityCombat.cpp.
    void Update() override;
    void OnCollisionEnter2D(const lk::Collision2D& collision) override;
    void AttackOther();
    void RedHp(int attack);

    void OnDestroy() override;
};
