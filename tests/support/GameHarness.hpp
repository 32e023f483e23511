#pragma once
// A whole game on the headless engine for tests: every module set up on the fixture tables (or a
// given folder), the source tree's assets, an in-memory store and a fixed seed. Input goes through
// lk::Input and the camera, so the real pointer path runs.
//
//   GameHarness h;                 // title screen shown
//   ASSERT_TRUE(h.ok()) << h.errorText();
//   h.NewGame();  h.Seconds(1.3f); // past the loading bar
//   h.Drag({0, 0}, {2, 1});
//   EXPECT_EQ(h.CheckInvariant(), "");
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/Math.hpp"

class Driver;
class ScriptedPlatform;

class GameHarness {
public:
    struct Options {
        std::string dataDir;             ///< empty: tests/fixtures/data
        uint64_t seed = 1;
        std::string reward = "succeed";  ///< the desktop reward substitute's answer
        bool screens = true;             ///< false: no screens (table and flow only)
        bool freshStore = true;          ///< false: keep what the store holds (a second run)
    };

    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;

    /// Whether every setup succeeded; errorText() says why not.
    bool ok() const { return ok_; }
    const std::vector<std::string>& errors() const { return errors_; }
    std::string errorText() const;

    lk::Engine& engine() { return *engine_; }
    lk::Scene& scene() { return engine_->scene(); }
    Driver& driver() { return *driver_; }
    /// The platform wrapper: queue app events (going to the background) for the next frame.
    ScriptedPlatform& platform() { return *platform_; }

    /// Ends this run and starts a new one on the same store, as when the app starts again.
    void Restart();

    // Time, 1/60 s a frame.
    void Frames(int n);
    void Seconds(float s);
    // The primary pointer at world points; each is one frame.
    void Press(lk::Vec2 world);
    void Move(lk::Vec2 world);
    void Release();
    /// Press at a, move over `frames` frames to b, release.
    void Drag(lk::Vec2 a, lk::Vec2 b, int frames = 10);
    void Tap(lk::Vec2 p);

    /// Press the title screen's start / continue button; false when it is not offered.
    bool NewGame();
    bool Continue();
    /// Runs one driver command line ("buy 0", "spawn 101 1,2"); false with the reason in *error.
    bool Command(const std::string& line, std::string* error = nullptr);

    /// The driver's dump (see docs/driver.md).
    nlohmann::json Dump();
    /// "" when the table's bookkeeping holds, else the reason.
    std::string CheckInvariant();

private:
    void Build();
    Options options_;
    std::unique_ptr<lk::Engine> engine_;
    std::unique_ptr<Driver> driver_;
    ScriptedPlatform* platform_ = nullptr;
    bool ok_ = false;
    std::vector<std::string> errors_;
};
