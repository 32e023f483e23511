#pragma once
// SDL events to the engine's input and app events. Mouse button 1 and the first finger are the
// primary pointer; the coordinates SDL gives are already logical (the renderer's logical size maps
// them), y down, and become the engine's screen space (y up) here.
//
// The engine reads the pointer once per frame, so a press and its release arriving in the same frame
// (a fast click, a tap sent by a test tool) would cancel out: after one pointer edge in a frame the
// following pointer events wait for the next frame.
#include <deque>

#include <SDL2/SDL_events.h>

#include "platform/Backend.hpp"
#include "platform/Input.hpp"
#include "platform/Math.hpp"

namespace lk {

class SdlInput {
public:
    /// Starts a frame: feeds the pointer events held back from the last one.
    void BeginFrame();
    /// Feeds lk::Input from one event and returns the app event it stands for (None for most).
    AppEvent Handle(const SDL_Event& e);
    /// True once after the screenshot key was pressed.
    bool TakeScreenshotRequest();
    /// True once after the device lost its textures.
    bool TakeDeviceReset();

    /// Logical screen point (y down, as SDL reports it) to screen space (y up).
    static Vec2 ToScreen(float logicalX, float logicalY) { return {logicalX, kScreenHeight - logicalY}; }

private:
    bool IsPointerEvent(const SDL_Event& e) const;
    void FeedPointerEvent(const SDL_Event& e);

    std::deque<SDL_Event> held_;
    bool edgeThisFrame_ = false;
    bool fingerActive_ = false;
    SDL_FingerID finger_ = 0;
    bool mouseDown_ = false;
    bool screenshot_ = false;
    bool deviceReset_ = false;
};

}  // namespace lk
