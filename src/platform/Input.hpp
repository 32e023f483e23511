#pragma once
// The primary pointer (mouse button 1 or the first touch) and the camera.
// Screen space is the logical 1280 x 720 screen, origin bottom-left, y up, in pixels.
#include "platform/Math.hpp"

namespace lk {

constexpr float kScreenWidth = 1280.f;
constexpr float kScreenHeight = 720.f;

namespace Input {
bool GetMouseButtonDown(int button);  ///< went down this frame (only 0 is fed)
bool GetMouseButton(int button);      ///< is down
bool GetMouseButtonUp(int button);    ///< went up this frame
Vec2 mousePosition();                 ///< screen space
float mouseScrollDelta();             ///< wheel steps this frame, up positive

// Fed by the backends and the driver before the frame runs.
void FeedPointer(Vec2 screen, bool down);
void FeedMove(Vec2 screen);
void FeedScroll(float steps);
void BeginFrame();  ///< clears the this-frame edges (engine)
}  // namespace Input

/// Orthographic camera looking down -z at the table.
class Camera {
public:
    static Camera& main();
    Vec3 position{0, 0, -10};
    float orthographicSize = 5.f;  ///< half the visible height in world units
    /// Screen point (x, y; z ignored) to the world at depth 0, keeping the camera's z.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    float PixelsPerUnit() const { return kScreenHeight / (2 * orthographicSize); }
};

}  // namespace lk
