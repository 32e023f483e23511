#pragma once
// SDL events to the engine's input and app events. Mouse button 1 and the first finger are the
// primary pointer; the coordinates SDL gives are already logical (the renderer's logical size maps
// them), y down, and become the engine's screen space (y up) here.
#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Math.hpp"

union SDL_Event;

namespace lk {

class SdlInput {
public:
    /// Feeds lk::Input from one event and returns the app event it stands for (None for most).
    AppEvent Handle(const SDL_Event& e);
    /// True once after the screenshot key was pressed.
    bool TakeScreenshotRequest();
    /// True once after the window size or the output changed.
    bool TakeResized();
    /// True once after the device lost its textures.
    bool TakeDeviceReset();

    /// Logical screen point (y down, as SDL reports it) to screen space (y up).
    static Vec2 ToScreen(float logicalX, float logicalY) { return {logicalX, kScreenHeight - logicalY}; }

private:
    bool fingerActive_ = false;
    long long finger_ = 0;
    bool mouseDown_ = false;
    bool screenshot_ = false;
    bool resized_ = false;
    bool deviceReset_ = false;
};

}  // namespace lk
