#pragma once
// The Compose1 table: its rows in authored order.
#include <vector>

#include "data/Compose1Entity.hpp"

struct Compose1 {
    std::vector<Compose1Entity> Sheet1;
};
