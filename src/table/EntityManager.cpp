#include "table/EntityManager.hpp"

#include "table/BasicEntity.hpp"
#include "table/ParentEntity.hpp"

EntityManager::~EntityManager() = default;
EntityManager* EntityManager::GetInstance() { return nullptr; }
void EntityManager::Awake() {}
void EntityManager::OnDestroy() {}
lk::GameObject* EntityManager::CardTemplate() const { return cardTemplate_.Get(); }
void EntityManager::SetCardTemplate(lk::GameObject* tmpl) { cardTemplate_ = tmpl; }
void EntityManager::AddBasicEntity(BasicEntity* card) { GoodIcons.push_back(card); }
void EntityManager::SetSpecialParentEntity(BasicEntity*) {}
void EntityManager::SetOneBasicEntityToParent(BasicEntity*, BasicEntity*) {}
void EntityManager::BasicUnderParent(BasicEntity*, ParentEntity*) {}
void EntityManager::ParentUnderBasic(ParentEntity*, BasicEntity*) {}
void EntityManager::ItemsParentMerge(ParentEntity*, ParentEntity*) {}
ParentEntity* EntityManager::SetListBasicToParent(const std::vector<BasicEntity*>&, EntityGroupPtr) { return nullptr; }
void EntityManager::SplitParentEntity(ParentEntity*, BasicEntity*) {}
void EntityManager::SplitParentEntity(ParentEntity*, int) {}
void EntityManager::SplitOneBasicEntity(BasicEntity*) {}
void EntityManager::Dispose() {}
bool EntityManager::CheckInvariant(std::string*) const { return true; }
std::vector<BasicEntity*> EntityManager::Cards() const { return {}; }
std::vector<ParentEntity*> EntityManager::Stacks() const { return {}; }
ParentEntity* EntityManager::NewParent(BasicEntity*) { return nullptr; }
void EntityManager::MakeLoose(BasicEntity*) {}
void EntityManager::DissolveToTop(ParentEntity*) {}
void EntityManager::RemoveParent(ParentEntity*) {}
void EntityManager::RemoveCard(BasicEntity*) {}
lk::Transform* EntityManager::TableRoot() const { return nullptr; }
