#pragma once
// The Compose2 table: its rows in authored order.
#include <vector>

#include "data/Compose2Entity.hpp"

struct Compose2 {
    std::vector<Compose2Entity> Sheet1;
};
