#pragma once
// Buttons, toggles and a vertical scroll view on screen-space canvases. A press on a raycast-target
// graphic of a button and a release on it click the button; the topmost canvas and the last drawn
// graphic win. UI presses do not hide the pointer from the game.
#include <functional>
#include <vector>

#include "platform/Render.hpp"

namespace lk {

class Button : public Component {
public:
    LK_CLONEABLE(Button)
    bool interactable = true;
    void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
    void RemoveAllListeners() { onClick.clear(); }
    /// Runs the handlers as a click would (the driver's `button NAME`).
    void Click();
    std::vector<std::function<void()>> onClick;
};

class Toggle : public Component {
public:
    LK_CLONEABLE(Toggle)
    bool interactable = true;
    bool isOn() const { return isOn_; }
    /// notify: run the changed handlers (a click and the driver do; a silent set does not).
    void SetIsOn(bool on, bool notify = true);
    void AddListener(std::function<void(bool)> fn) { onValueChanged.push_back(std::move(fn)); }
    std::vector<std::function<void(bool)>> onValueChanged;
    /// Shown while on (the check mark); optional.
    Ref<GameObject> graphicOn;

    void RemapRefs(const CloneMap& m) override { m.Remap(graphicOn); }

private:
    bool isOn_ = false;
};

/// Clips its content to its own Graphic's rect; dragging or the wheel scrolls `content` vertically.
class ScrollRect : public Component {
public:
    LK_CLONEABLE(ScrollRect)
    Ref<GameObject> content;
    float contentHeight = 0;  ///< set by whoever lays out the content
    float scroll = 0;         ///< 0 at the top, grows downward
    /// Clamped to [0, contentHeight - the view's height]; moves `content` up by the scroll.
    void SetScroll(float s);
    void RemapRefs(const CloneMap& m) override { m.Remap(content); }
    float wheelStep = 40;  ///< pixels per wheel step

private:
    float contentBaseY_ = 0;  ///< content's local y at scroll 0, taken on the first scroll
    bool haveBase_ = false;
};

namespace Ui {
/// Engine: hit test and dispatch for this frame's pointer edges.
void ProcessPointer();
/// Topmost button under a screen point, or nullptr.
Button* ButtonAt(Vec2 screen);
}  // namespace Ui

}  // namespace lk
