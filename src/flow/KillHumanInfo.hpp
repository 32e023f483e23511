#pragma once
// A human who died since the current year end began; a revival brings it back.
#include "platform/Math.hpp"

struct ItemEntity;

struct KillHumanInfo {
    lk::Vec3 _humanPosition{};
    const ItemEntity* _humanItemEntity = nullptr;  ///< owned by the data store
    int attack = 0;  ///< D_MaxAttack at death
    int hp = 0;      ///< D_MaxHp at death
};
