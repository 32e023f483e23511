/*
 * Feeds pointer events into Input and steps the engine to see how long button edges last, then
 * checks the camera's mapping from screen to world and back. Both are reached through static
 * calls, and each test creates its engine first.
 */
#include "platform/Input.hpp"

#include <gtest/gtest.h>

#include "platform/Engine.hpp"

using namespace lk;

TEST(Input, EdgesLastOneFrame) {
    Engine engine;
    Input::FeedPointer({10, 20}, true);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // The step ends the frame: the down edge is cleared, but the button still counts as held.
    engine.Step(1.f / 60);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::FeedMove({30, 40});
    Input::FeedPointer({30, 40}, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 40}));
    engine.Step(1.f / 60);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST(Camera, MapsScreenToWorldAndBack) {
    Engine engine;
    Camera& cam = Camera::main();
    cam.position = {2, 1, -10};
    // This is half the visible height, so 720 pixels cover 10 units, or 72 pixels per unit. The
    // left edge thus lies 640 / 72 = 8.89 units from the camera's x.
    cam.orthographicSize = 5;
    struct Row {
        Vec3 screen, world;
    } rows[] = {
        {{640, 360, 0}, {2, 1, -10}},
        {{0, 0, 0}, {2 - 640.f / 72, 1 - 5, -10}},
        {{1280, 720, 0}, {2 + 640.f / 72, 1 + 5, -10}},
    };
    for (auto& r : rows) {
        Vec3 w = cam.ScreenToWorldPoint(r.screen);
        EXPECT_NEAR(w.x, r.world.x, 1e-4);
        EXPECT_NEAR(w.y, r.world.y, 1e-4);
        EXPECT_NEAR(w.z, r.world.z, 1e-4);
        Vec3 s = cam.WorldToScreenPoint({w.x, w.y, 0});
        EXPECT_NEAR(s.x, r.screen.x, 1e-3);
        EXPECT_NEAR(s.y, r.screen.y, 1e-3);
    }
}
