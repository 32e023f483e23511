#pragma once
// The Fight table: its rows in authored order.
#include <vector>

#include "data/FightEntity.hpp"

struct Fight {
    std::vector<FightEntity> Sheet1;
};
