/*
 * Holds the state of the single pointer and converts between screen and world points. The Feed
 * functions record position, button and scroll, the queries read them during the frame, and
 * Engine::Step calls BeginFrame at its end to clear what lasts one frame.
 */
#include "platform/Input.hpp"

namespace lk {
namespace {
struct PointerState {
    bool down = false, pressed = false, released = false;
    Vec2 position{};
    float scroll = 0;
};
PointerState g_pointer;
}  // namespace

namespace Input {
bool GetMouseButtonDown(int button) { return button == 0 && g_pointer.pressed; }
bool GetMouseButton(int button) { return button == 0 && g_pointer.down; }
bool GetMouseButtonUp(int button) { return button == 0 && g_pointer.released; }
Vec2 mousePosition() { return g_pointer.position; }
float mouseScrollDelta() { return g_pointer.scroll; }

void FeedPointer(Vec2 screen, bool down) {
    g_pointer.position = screen;
    // Compared with the old down before that is overwritten, so feeding the same state again
    // raises no new edge; a press and release within one frame leave both flags set.
    if (down && !g_pointer.down) g_pointer.pressed = true;
    if (!down && g_pointer.down) g_pointer.released = true;
    g_pointer.down = down;
}

void FeedMove(Vec2 screen) { g_pointer.position = screen; }

void FeedScroll(float steps) { g_pointer.scroll += steps; }

void BeginFrame() {
    g_pointer.pressed = false;
    g_pointer.released = false;
    g_pointer.scroll = 0;
}
}  // namespace Input

Camera& Camera::main() {
    static Camera camera;
    return camera;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    // With the default size of 5 this is 720 / 10 = 72 pixels per unit, so x = 1000 lies (1000 -
    // 640) / 72 = 5 units right of the camera.
    float ppu = PixelsPerUnit();
    return {position.x + (screen.x - kScreenWidth / 2) / ppu, position.y + (screen.y - kScreenHeight / 2) / ppu,
            position.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    float ppu = PixelsPerUnit();
    return {kScreenWidth / 2 + (world.x - position.x) * ppu, kScreenHeight / 2 + (world.y - position.y) * ppu,
            world.z - position.z};
}

}  // namespace lk
