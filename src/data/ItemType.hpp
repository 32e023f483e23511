#pragma once
// The ItemType table: its rows in authored order.
#include <vector>

#include "data/ItemTypeEntity.hpp"

struct ItemType {
    std::vector<ItemTypeEntity> Sheet1;
};
