#include "table/ParentEntity.hpp"

#include "table/BasicEntity.hpp"

ParentEntity::ParentEntity()
    : _dataInfos(std::make_shared<EntityGroup>()), _nowEntityInfo(std::make_shared<EntityInfo>()) {}
ParentEntity::ParentEntity(const ParentEntity&) : ParentEntity() {}
ParentEntity::~ParentEntity() = default;
std::vector<BasicEntity*> ParentEntity::SetChildrens() const { return {}; }
void ParentEntity::SetSetChildrens(const std::vector<BasicEntity*>&) {}
void ParentEntity::Awake() {}
void ParentEntity::OnDestroy() {}
void ParentEntity::SetDataInfos(EntityGroupPtr) {}
void ParentEntity::AddTopGood(BasicEntity*) {}
void ParentEntity::ListAddChild(BasicEntity*) {}
void ParentEntity::ListAddChild(const std::vector<BasicEntity*>&) {}
void ParentEntity::AllResetChild() {}
void ParentEntity::SetAllUpLayer() {}
void ParentEntity::SetAllDown() {}
std::vector<int> ParentEntity::GetItems() const { return {}; }
BasicEntity* ParentEntity::GetTopParent() const { return nullptr; }
bool ParentEntity::CanUnderChild() const { return true; }
void ParentEntity::SetLoadingRect(float) {}
void ParentEntity::HideLoadingRect() {}
void ParentEntity::RemoveOneItem(BasicEntity*) {}
void ParentEntity::Dispose() {}
void ParentEntity::SetparentColliderSize() {}
void ParentEntity::RSetparentColliderSize() {}
EntityInfoPtr ParentEntity::GetIsCompelete() { return std::make_shared<EntityInfo>(); }
void ParentEntity::SetState() {}
void ParentEntity::DeleteGoodIcons(const std::string&) {}
void ParentEntity::InitCreateGood(int) {}
int ParentEntity::IndexOf(const BasicEntity*) const { return -1; }
