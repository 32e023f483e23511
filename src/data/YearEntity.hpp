#pragma once
// Row of the Year table: the rules of a range of years ("from;to", both inclusive). Read-only once loaded.
#include <string>

struct YearEntity {
    int ID = 0;
    std::string year;
    int time = 0;
    int card = 0;
    int satiety = 0;
    int tradingRowTimes = 0;
    int godTimes = 0;
};
