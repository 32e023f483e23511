#pragma once
// Row of the Fight table: the loot of one enemy kind: three independent chances in percent. Read-only once loaded.
#include <string>

struct FightEntity {
    int ID = 0;
    int dropID1 = 0;
    int probability1 = 0;
    int dropID2 = 0;
    int probability2 = 0;
    int dropID3 = 0;
    int probability3 = 0;
};
