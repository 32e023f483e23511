// Completion of a stack whose crafting timer ran out.
#include "table/EntityManager.hpp"

#include "table/BasicEntity.hpp"
#include "table/ParentEntity.hpp"

void EntityManager::DeleteSpecial(ParentEntity*) {}
void EntityManager::Compose1Action(ParentEntity*) {}
void EntityManager::Compose2Action(ParentEntity*) {}
void EntityManager::Compose3Action(ParentEntity*) {}
