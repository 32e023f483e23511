#pragma once
// Row of the Compose table: an old recipe sheet; loaded and keyed, read by nothing. Read-only once loaded.
#include <string>

struct ComposeEntity {
    int ID = 0;
    int type = 0;
    std::string itemName;
    std::string time;
    std::string material1;
    std::string value1;
    std::string material2;
    std::string value2;
    std::string material3;
    std::string value3;
    std::string material4;
    std::string value4;
    std::string material5;
    std::string value5;
};
