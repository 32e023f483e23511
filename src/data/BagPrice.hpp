#pragma once
// The BagPrice table: its rows in authored order.
#include <vector>

#include "data/BagPriceEntity.hpp"

struct BagPrice {
    std::vector<BagPriceEntity> Sheet1;
};
