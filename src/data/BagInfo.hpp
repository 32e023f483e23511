#pragma once
// The save record of one unopened pack on the table.

struct BagInfo {
    float x = 0;
    float y = 0;
    float z = 0;
    int ID = 0;  ///< BagPriceEntity ID

    bool operator==(const BagInfo&) const = default;
};
