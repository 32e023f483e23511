#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

BasicEntity* EntityManager::GetNearHuman(lk::Transform&) { return nullptr; }
