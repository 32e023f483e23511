#include "platform/Ui.hpp"

namespace lk {
void Button::Click() {
    for (auto& fn : std::vector(onClick)) fn();
}
void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != isOn_;
    isOn_ = on;
    if (changed && notify)
        for (auto& fn : std::vector(onValueChanged)) fn(on);
}
void ScrollRect::SetScroll(float s) { scroll = s; }
namespace Ui {
void ProcessPointer() {}
Button* ButtonAt(Vec2) { return nullptr; }
}  // namespace Ui
}  // namespace lk
