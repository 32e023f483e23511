#pragma once
// The Bag table: its rows in authored order.
#include <vector>

#include "data/BagEntity.hpp"

struct Bag {
    std::vector<BagEntity> Sheet1;
};
