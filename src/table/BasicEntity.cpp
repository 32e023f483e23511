#include "table/BasicEntity.hpp"

#include "table/ParentEntity.hpp"

BasicEntity::BasicEntity() : basicEntityInfos(std::make_shared<EntityGroup>()) {}
BasicEntity::BasicEntity(const BasicEntity& o) : BasicEntity() { (void)o; }
BasicEntity::~BasicEntity() = default;
void BasicEntity::RemapRefs(const lk::CloneMap&) {}
ParentEntity* BasicEntity::ParentEntityInfo() const { return _parentEntityInfo.Get(); }
void BasicEntity::SetParentEntityInfo(ParentEntity* stack) { _parentEntityInfo = stack; }
void BasicEntity::SetD_attackValue(int v) { D_attack = v; }
void BasicEntity::SetD_hpValue(int v) { D_hp = v; }
void BasicEntity::SetData(const ItemEntity* row, bool, BasicEntityInfoPtr, EntityGroupPtr) { D_itemEntity = row; }
void BasicEntity::NewSetData(const ItemEntity* row) { D_itemEntity = row; }
void BasicEntity::SetIsEnemy() {}
void BasicEntity::SetLayer() {}
void BasicEntity::SetValues() {}
void BasicEntity::SetMaxValue(int, int) {}
void BasicEntity::EatGood(const Compose3Entity*) {}
void BasicEntity::SetbasicEntityInfo() {}
void BasicEntity::SetOrderLayer(int order) { nowSortOrderIndex = order; }
void BasicEntity::SetUpIndex() {}
void BasicEntity::ReSetIndex() {}
void BasicEntity::SetLoadingRect(float) {}
void BasicEntity::HideLoading() {}
lk::Transform* BasicEntity::GetRandomTrans() { return nullptr; }
bool BasicEntity::CanPlaceBasicEntity(const BasicEntity*) const { return false; }
void BasicEntity::StopRate() {}
void BasicEntity::Sell() {}
void BasicEntity::DestoryGood() {}
void BasicEntity::ClickGood() {}
int BasicEntity::ItemId() const { return 0; }
int BasicEntity::ItemType() const { return 0; }
void BasicEntity::OnDestroy() {}
