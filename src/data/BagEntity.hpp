#pragma once
// Row of the Bag table: one possible content of a pack kind. Read-only once loaded.
#include <string>

struct BagEntity {
    int ID = 0;
    int type = 0;
    int itemID = 0;
    std::string itemName;
    int weight = 0;
    int stage = 0;
};
