/*
 * Runs SdlPlatform with a window on SDL's off-screen driver and checks what leaves it: screenshot
 * files, the events that PollEvents returns, and the size of the drawn frame. OffscreenPlatform
 * creates the window or gives the reason it could not, in which case the test is skipped. Tests
 * that write files hold an InTempDir, declared before the platform so that the platform is
 * destroyed while the folder still exists.
 */
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Scene.hpp"

namespace fs = std::filesystem;
using namespace lk;

namespace {

// Runs the test in a fresh folder, since screenshots land in the current one.
class InTempDir {
public:
    InTempDir() : old_(fs::current_path()) {
        dir_ = fs::temp_directory_path() / ("lk_platform_" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since old screenshots
        // would shift the numbering.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    ~InTempDir() {
        // Step out of the folder before deleting it, and use the error code so the destructor
        // cannot throw.
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

private:
    fs::path old_, dir_;
};

std::unique_ptr<SdlPlatform> OffscreenPlatform(std::string& why) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlOptions o;
    o.vsync = false;
    return SdlPlatform::Create(o, &why);
}

}  // namespace

TEST(SdlPlatform, ScreenshotNamesNeverOverwrite) {
    InTempDir tmp;
    EXPECT_EQ(SdlPlatform::NextScreenshotName(), "screenshot-1.png");
    std::ofstream("screenshot-1.png") << "x";
    std::ofstream("screenshot-2.png") << "x";
    // With 1 and 2 taken, the first free number is 3.
    EXPECT_EQ(SdlPlatform::NextScreenshotName(), "screenshot-3.png");
}

TEST(SdlPlatform, F12WritesAScreenshotOfTheLastFrame) {
    InTempDir tmp;
    std::string why;
    auto p = OffscreenPlatform(why);
    if (!p) GTEST_SKIP() << "no window: " << why;
    EXPECT_FALSE(p->renderer().Screenshot("early.png")) << "nothing drawn yet";
    Scene scene;
    p->renderer().DrawScene(scene);
    p->Present();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F12;
    // Pushed on SDL's own queue, so the key takes the whole path: PollEvents reads it and the file
    // is there when it returns.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    p->PollEvents();
    EXPECT_TRUE(fs::exists("screenshot-1.png"));
    EXPECT_GT(fs::file_size("screenshot-1.png"), 0u);
}

TEST(SdlPlatform, QuitAndLifecycleEventsReachTheEngine) {
    std::string why;
    auto p = OffscreenPlatform(why);
    if (!p) GTEST_SKIP() << "no window: " << why;
    p->PollEvents();  // whatever the window's creation queued
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&e);
    // SDL copies the event when it is pushed, so one variable can serve for both. The two wait
    // together, yet each poll below must return just one.
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Going to the background ends the poll, so the game can save before the app may be suspended.
    EXPECT_EQ(p->PollEvents(), std::vector<AppEvent>{AppEvent::Background});
    EXPECT_EQ(p->PollEvents(), std::vector<AppEvent>{AppEvent::Quit});
}

TEST(SdlPlatform, ResizedWindowKeepsSixteenByNine) {
    InTempDir tmp;
    std::string why;
    auto p = OffscreenPlatform(why);
    if (!p) GTEST_SKIP() << "no window: " << why;
    struct Case {
        int w, h;
        int frameW, frameH;  // the letterboxed frame
    } cases[] = {{640, 480, 640, 360}, {1000, 400, 711, 400}, {1280, 720, 1280, 720}};
    Scene scene;
    for (auto& c : cases) {
        SDL_SetWindowSize(p->window(), c.w, c.h);
        // Takes the resize off the queue before the next frame is drawn.
        p->PollEvents();
        p->renderer().DrawScene(scene);
        ASSERT_TRUE(p->renderer().Screenshot("frame.png"));
        SDL_RWops* rw = SDL_RWFromFile("frame.png", "rb");
        ASSERT_NE(rw, nullptr);
        // The PNG header holds the size: bytes 16..23, big-endian.
        unsigned char head[24] = {};
        ASSERT_EQ(SDL_RWread(rw, head, 1, 24), 24u);
        SDL_RWclose(rw);
        // For example, bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
        int w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        int h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
        EXPECT_NEAR(w, c.frameW, 1) << c.w << "x" << c.h;
        EXPECT_NEAR(h, c.frameH, 1) << c.w << "x" << c.h;
    }
}
