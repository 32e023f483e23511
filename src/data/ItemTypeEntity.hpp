#pragma once
// Row of the ItemType table: placement rule of one item type: the types that may lie directly below it. Read-only once loaded.
#include <string>

struct ItemTypeEntity {
    int type = 0;
    std::string downType;
};
