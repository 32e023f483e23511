#pragma once
// The Year table: its rows in authored order.
#include <vector>

#include "data/YearEntity.hpp"

struct Year {
    std::vector<YearEntity> Sheet1;
};
