#pragma once
// The save record of one card. Made once when the card is first placed; only x, y, z are refreshed
// afterwards. Shared (by pointer) between the card, its own group and a stack's data list.

struct BasicEntityInfo {
    float x = 0;
    float y = 0;
    float z = 0;
    int ID = 0;
    int MaxHp = 0;
    int Hp = 0;
    int MaxAttack = 0;
    int Attack = 0;

    bool operator==(const BasicEntityInfo&) const = default;
};
