/*
 * Sorts SDL events into pointer, scroll and app events. Pointer events come from the left mouse
 * button or a single finger, and at most one press or release is fed per frame; later ones wait in
 * held_ in their order of arrival. BeginFrame has to run before a frame's first Handle, since it
 * clears the edge mark and feeds what waited. Screenshot and device reset requests only set flags,
 * which the caller collects through the Take methods.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL2/SDL.h>

namespace lk {

namespace {
// Moves are not edges, so they still pass in a frame that has had its edge, as long as nothing is
// waiting.
bool IsEdge(const SDL_Event& e) {
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERDOWN ||
           e.type == SDL_FINGERUP;
}
}  // namespace

// If down, move, up, down arrive in one frame, the first down and the move are fed at once. The up
// follows in the next frame and the last down in the one after.
void SdlInput::BeginFrame() {
    edgeThisFrame_ = false;
    std::deque<SDL_Event> held;
    held.swap(held_);
    while (!held.empty()) {
        SDL_Event e = held.front();
        held.pop_front();
        // Once one event is put back, all behind it are too, even moves; otherwise a move could
        // overtake the release it came after.
        if (!held_.empty() || (edgeThisFrame_ && IsEdge(e))) {
            held_.push_back(e);
            continue;
        }
        FeedPointerEvent(e);
    }
}

bool SdlInput::IsPointerEvent(const SDL_Event& e) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches also arrive as synthetic mouse events; the finger events are the ones used.
            return e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT;
        case SDL_MOUSEMOTION:
            return e.motion.which != SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return e.tfinger.touchId != SDL_MOUSE_TOUCHID;
        default:
            return false;
    }
}

// mouseDown_ and fingerActive_ are never both true, because a press is refused while either is
// set. A refused event returns before edgeThisFrame_ is set, so it does not use up the frame's
// edge.
void SdlInput::FeedPointerEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (fingerActive_ || mouseDown_) return;
            mouseDown_ = true;
            edgeThisFrame_ = true;
            Input::FeedPointer(ToScreen(float(e.button.x), float(e.button.y)), true);
            return;
        case SDL_MOUSEBUTTONUP:
            // The release of a refused press is dropped as well.
            if (!mouseDown_) return;
            mouseDown_ = false;
            edgeThisFrame_ = true;
            Input::FeedPointer(ToScreen(float(e.button.x), float(e.button.y)), false);
            return;
        case SDL_MOUSEMOTION:
            if (fingerActive_) return;
            Input::FeedMove(ToScreen(float(e.motion.x), float(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
            if (fingerActive_ || mouseDown_) return;  // only the first finger points
            fingerActive_ = true;
            finger_ = e.tfinger.fingerId;
            edgeThisFrame_ = true;
            // SDL gives finger positions as fractions, so they are scaled to logical units first:
            // x 0.5 on a 1280 wide screen is 640.
            Input::FeedPointer(ToScreen(e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight), true);
            return;
        case SDL_FINGERMOTION:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) return;
            Input::FeedMove(ToScreen(e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight));
            return;
        case SDL_FINGERUP:
            if (!fingerActive_ || e.tfinger.fingerId != finger_) return;
            fingerActive_ = false;
            edgeThisFrame_ = true;
            Input::FeedPointer(ToScreen(e.tfinger.x * kScreenWidth, e.tfinger.y * kScreenHeight), false);
            return;
        default:
            return;
    }
}

AppEvent SdlInput::Handle(const SDL_Event& e) {
    if (IsPointerEvent(e)) {
        if (!held_.empty() || (edgeThisFrame_ && IsEdge(e)))
            held_.push_back(e);
        else
            FeedPointerEvent(e);
        return AppEvent::None;
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppEvent::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Background;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Foreground;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppEvent::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppEvent::FocusGained;
                default:
                    return AppEvent::None;
            }
        case SDL_RENDER_TARGETS_RESET:  // the cards' look atlas lost its pixels: everything is loaded again
        case SDL_RENDER_DEVICE_RESET:
            deviceReset_ = true;
            return AppEvent::None;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return AppEvent::None;
            float steps = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            if (steps != 0) Input::FeedScroll(steps);
            return AppEvent::None;
        }
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding F12 asks for one picture.
            if (e.key.keysym.sym == SDLK_F12 && !e.key.repeat) screenshot_ = true;
            return AppEvent::None;
        default:
            return AppEvent::None;
    }
}

bool SdlInput::TakeScreenshotRequest() {
    bool r = screenshot_;
    screenshot_ = false;
    return r;
}
bool SdlInput::TakeDeviceReset() {
    bool r = deviceReset_;
    deviceReset_ = false;
    return r;
}

}  // namespace lk
