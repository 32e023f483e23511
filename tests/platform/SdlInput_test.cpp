/*
 * Feeds hand-made SDL events to SdlInput and reads the outcome from the shared Input state, from
 * the AppEvent that Handle returns, or from requests that can be taken once. Button and Finger
 * build the events, and NextFrame starts a frame before they are handled. Input is shared by the
 * tests while each SdlInput is local, so the fixture resets the pointer first. Expected positions
 * are on a 1280 by 720 screen with y up.
 */
#include "platform/sdl/SdlInput.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/Input.hpp"

using lk::AppEvent;
using lk::SdlInput;
namespace Input = lk::Input;

namespace {

// The defaults make a plain left click of an ordinary mouse; x and y are in window pixels, counted
// from the top.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike Button, x and y are fractions of the window from 0 to 1. The touch device stays the same,
// so only the id tells fingers apart.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// One engine frame: the engine clears the edges, then the backend polls.
void NextFrame(SdlInput& in) {
    Input::BeginFrame();
    // Has to come second: a release held back from the last frame is delivered here, and clearing
    // the edges afterwards would wipe it out.
    in.BeginFrame();
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leave the shared pointer up, whatever an earlier test did.
        Input::FeedPointer({0, 0}, false);
        // Clears the release edge that the line above makes if the pointer was still down.
        Input::BeginFrame();
    }
};

}  // namespace

TEST_F(SdlInputTest, MousePressIsThePrimaryPointerInScreenSpace) {
    SdlInput in;
    NextFrame(in);
    in.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 20));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 100.f, 1e-4);
    EXPECT_NEAR(Input::mousePosition().y, 700.f, 1e-4);  // y up from the bottom edge
}

// A quick tap can bring both events in one poll. The button must read as held in the frame of the
// press, and the release then shows up with no further event.
TEST_F(SdlInputTest, ReleaseInTheSameFrameWaitsForTheNextFrame) {
    SdlInput in;
    NextFrame(in);
    in.Handle(Button(SDL_MOUSEBUTTONDOWN, 640, 360));
    in.Handle(Button(SDL_MOUSEBUTTONUP, 640, 360));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    NextFrame(in);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, OtherButtonsAndTouchSynthesisedMouseAreIgnored) {
    SdlInput in;
    NextFrame(in);
    in.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT));
    // SDL marks the mouse events it makes from touches with this id. Fingers are handled directly,
    // so taking these too would count a touch twice.
    in.Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, FirstFingerPointsAndOthersDoNot) {
    SdlInput in;
    NextFrame(in);
    in.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.25 * 1280 is 320, and y is flipped: 0.25 from the top, further down, becomes 0.75 * 720 =
    // 540.
    EXPECT_NEAR(Input::mousePosition().x, 320.f, 1e-3);
    EXPECT_NEAR(Input::mousePosition().y, 360.f, 1e-3);
    NextFrame(in);
    in.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    in.Handle(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
    // Lifting the second finger must not release the pointer, which belongs to finger 7.
    in.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_NEAR(Input::mousePosition().x, 320.f, 1e-3);
    in.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    EXPECT_NEAR(Input::mousePosition().x, 640.f, 1e-3);
    EXPECT_NEAR(Input::mousePosition().y, 540.f, 1e-3);
    in.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, LifecycleEvents) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        AppEvent expected;
    } cases[] = {
        {SDL_QUIT, 0, AppEvent::Quit},
        {SDL_APP_TERMINATING, 0, AppEvent::Quit},
        {SDL_APP_WILLENTERBACKGROUND, 0, AppEvent::Background},
        {SDL_APP_DIDENTERFOREGROUND, 0, AppEvent::Foreground},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, AppEvent::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, AppEvent::FocusGained},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, AppEvent::None},
    };
    SdlInput in;
    for (auto& c : cases) {
        SDL_Event e{};
        e.type = c.type;
        e.window.event = c.windowEvent;
        EXPECT_EQ(in.Handle(e), c.expected) << c.type;
    }
}

TEST_F(SdlInputTest, ScreenshotKeyAndWheel) {
    SdlInput in;
    NextFrame(in);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    in.Handle(key);
    EXPECT_TRUE(in.TakeScreenshotRequest());
    // Taking the request clears it, so one key press gives one screenshot.
    EXPECT_FALSE(in.TakeScreenshotRequest());
    key.key.repeat = 1;  // holding the key does not take one per repeat
    in.Handle(key);
    EXPECT_FALSE(in.TakeScreenshotRequest());

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2.f;
    // Flipped means SDL reports the wheel with its sign reversed, so 2 has to come out as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.Handle(wheel);
    EXPECT_NEAR(Input::mouseScrollDelta(), -2.f, 1e-4);
}

TEST_F(SdlInputTest, LostTexturesOrRenderTargetsAskForAReloadOnce) {
    for (Uint32 type : {SDL_RENDER_DEVICE_RESET, SDL_RENDER_TARGETS_RESET}) {
        // A new object for each type, so a request left over from the first cannot satisfy the
        // second.
        SdlInput in;
        EXPECT_FALSE(in.TakeDeviceReset());
        SDL_Event e{};
        e.type = type;
        in.Handle(e);
        EXPECT_TRUE(in.TakeDeviceReset()) << type;
        EXPECT_FALSE(in.TakeDeviceReset()) << type;
    }
}
