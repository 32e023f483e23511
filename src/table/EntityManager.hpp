#pragma once
// The registry of every card and stack on the table, and the operations that join and split stacks.
#include <string>
#include <vector>

#include "platform/Behaviour.hpp"
#include "table/TableTypes.hpp"

class BasicEntity;
class ParentEntity;

class EntityManager : public lk::Behaviour {
public:
    EntityManager() = default;
    EntityManager(const EntityManager&) = default;
    ~EntityManager() override;
    LK_CLONEABLE(EntityManager)

    static EntityManager* GetInstance();

    std::vector<lk::Ref<ParentEntity>> ItemSParents;  ///< every stack, in order of creation
    std::vector<lk::Ref<BasicEntity>> GoodIcons;      ///< every card, in order of placement

    void Awake() override;
    void OnDestroy() override;

    /// The inactive card template built by SetupTable; the game controller clones it.
    lk::GameObject* CardTemplate() const;
    void SetCardTemplate(lk::GameObject* tmpl);

    void AddBasicEntity(BasicEntity* card);
    void SetSpecialParentEntity(BasicEntity* card);
    void SetOneBasicEntityToParent(BasicEntity* topBasicEntity, BasicEntity* secondBasicEntity);
    void BasicUnderParent(BasicEntity* topBasicEntity, ParentEntity* childSParentEntity);
    void ParentUnderBasic(ParentEntity* parentEntity, BasicEntity* basicEntity);
    void ItemsParentMerge(ParentEntity* parentEntity, ParentEntity* childItemsparent);
    /// cards must not be empty. savedGroup: the restored group this stack replaces in the save.
    ParentEntity* SetListBasicToParent(const std::vector<BasicEntity*>& cards, EntityGroupPtr savedGroup = nullptr);
    /// The card and every card below it leave the stack.
    void SplitParentEntity(ParentEntity* parentEntity, BasicEntity* childBasicEntity);
    /// Cards from index on leave the stack; used after a completion.
    void SplitParentEntity(ParentEntity* parentEntity, int index);
    void SplitOneBasicEntity(BasicEntity* card);
    /// Clears the table: every card is destroyed.
    void Dispose();

    // Completion of a stack whose timer ran out.
    void DeleteSpecial(ParentEntity* stack);
    void Compose1Action(ParentEntity* stack);
    void Compose2Action(ParentEntity* stack);
    void Compose3Action(ParentEntity* stack);

    /// Nearest human to the enemy. Defined by the game flow in src/flow/EntityManagerNear.cpp.
    BasicEntity* GetNearHuman(lk::Transform& enemy);

    /// Debug check: every card's record in exactly one save group, the registry equal to the scene,
    /// every stack's data list equal to its cards' records. false with the first fault in why.
    bool CheckInvariant(std::string* why = nullptr) const;

    /// Live cards of GoodIcons, in order.
    std::vector<BasicEntity*> Cards() const;
    /// Live stacks of ItemSParents, in order.
    std::vector<ParentEntity*> Stacks() const;

    // Shared steps of the operations above.
    ParentEntity* NewParent(BasicEntity* top);
    void MakeLoose(BasicEntity* card);
    void DissolveToTop(ParentEntity* stack);
    void RemoveParent(ParentEntity* stack);
    void RemoveCard(BasicEntity* card);
    lk::Transform* TableRoot() const;

private:
    lk::Ref<lk::GameObject> cardTemplate_;
};
