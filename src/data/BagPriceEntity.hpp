#pragma once
// Row of the BagPrice table: one pack offered in the shop. Read-only once loaded.
#include <string>

struct BagPriceEntity {
    int ID = 0;
    std::string name;
    std::string res;
    int price = 0;
    int type = 0;
    int times = 0;
};
