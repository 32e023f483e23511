#pragma once
// Row of the Output table: a producer card and its weighted yields (item 0: empty slot). Read-only once loaded.
#include <string>

struct OutputEntity {
    int ID = 0;
    int time = 0;
    int times = 0;
    int item1 = 0;
    int weight1 = 0;
    int item2 = 0;
    int weight2 = 0;
    int item3 = 0;
    int weight3 = 0;
    int item4 = 0;
    int weight4 = 0;
    int item5 = 0;
    int weight5 = 0;
    int item6 = 0;
    int weight6 = 0;
};
