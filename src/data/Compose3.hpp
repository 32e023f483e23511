#pragma once
// The Compose3 table: its rows in authored order.
#include <vector>

#include "data/Compose3Entity.hpp"

struct Compose3 {
    std::vector<Compose3Entity> Sheet1;
};
