#pragma once
// Row of the Compose3 table: a boost recipe: cards consumed, a human improved. Read-only once loaded.
#include <string>

struct Compose3Entity {
    int ID = 0;
    int type = 0;
    int unlock = 0;
    int show = 0;
    int attribute = 0;
    int num = 0;
    int time = 0;
    std::string compose_data;
    int compose_human = 0;
};
