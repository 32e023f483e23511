#pragma once
// One recipe in the book: a toggle labelled with the product's name, or "??????" while locked.
#include "platform/Behaviour.hpp"
#include "platform/Render.hpp"
#include "platform/Ui.hpp"

class TypeListIcon : public lk::Behaviour {
public:
    LK_CLONEABLE(TypeListIcon)
    void SetInfo(int i);
    void ResetIcon();
    lk::Toggle* toggle() const { return gameObject()->GetComponent<lk::Toggle>(); }

    int ID = 0;
    lk::Ref<lk::Label> _entryText;
    void RemapRefs(const lk::CloneMap& m) override { m.Remap(_entryText); }

private:
    bool isinit = false;
};
