#pragma once
// The Output table: its rows in authored order.
#include <vector>

#include "data/OutputEntity.hpp"

struct Output {
    std::vector<OutputEntity> Sheet1;
};
