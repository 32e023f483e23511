#pragma once
// The Item table: its rows in authored order.
#include <vector>

#include "data/ItemEntity.hpp"

struct Item {
    std::vector<ItemEntity> Sheet1;
};
