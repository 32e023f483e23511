#pragma once
// The recipe card a pack reveals: shows "<product>配方", flies to the table's centre, then to the
// controller's aniendPos, and destroys itself (0.9 s of game time).
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"

class PeifangIcon : public lk::Behaviour {
public:
    LK_CLONEABLE(PeifangIcon)
    void SetPeifangIndex(int index);
    void PeiFangAni();

    lk::Ref<lk::Label> T_Name;
    void RemapRefs(const lk::CloneMap& m) override { m.Remap(T_Name); }
};
