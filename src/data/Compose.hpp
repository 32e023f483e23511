#pragma once
// The Compose table: its rows in authored order.
#include <vector>

#include "data/ComposeEntity.hpp"

struct Compose {
    std::vector<ComposeEntity> Sheet1;
};
