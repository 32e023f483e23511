#pragma once
// What a stack currently matches, and the timer that runs it.
#include <memory>

#include "table/RateInfo.hpp"
#include "table/TableTypes.hpp"

enum class EntityState { normal = 0, compose1 = 1, compose2 = 2, compose3 = 3, output = 4 };

struct EntityInfo {
    ::EntityState EntityState = ::EntityState::normal;
    const Compose1Entity* D_Compose1Entity = nullptr;
    const Compose2Entity* D_Compose2Entity = nullptr;
    const Compose3Entity* D_Compose3Entity = nullptr;
    const OutputEntity* D_outputEntity = nullptr;
    RateInfoPtr RateInfo;  ///< none in state normal
};

using EntityInfoPtr = std::shared_ptr<EntityInfo>;
