#pragma once
// Row of the Compose2 table: a special recipe, keyed to the top card of the stack. Read-only once loaded.
#include <string>

struct Compose2Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int time = 0;
    int specialway_getID = 0;
    std::string needspecial;
    std::string needIDS;
    int needisDestory = 0;
    int needhuman = 0;
};
