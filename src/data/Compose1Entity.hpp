#pragma once
// Row of the Compose1 table: a crafting recipe: cards consumed, one card made. Read-only once loaded.
#include <string>

struct Compose1Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int time = 0;
    int compose_getID = 0;
    std::string compose_data;
    int compose_human = 0;
};
