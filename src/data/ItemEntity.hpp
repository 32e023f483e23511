#pragma once
// Row of the Item table: one kind of card. Read-only once loaded.
#include <string>

struct ItemEntity {
    int ID = 0;
    int type = 0;
    std::string name;
    std::string des;
    std::string res;
    int quality = 0;
    int value1 = 0;
    int value2 = 0;
};
