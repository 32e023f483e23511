#pragma once
// The frame: input -> fixed physics steps (0.02 s game time each, contacts dispatched) -> Update ->
// routines and delayed calls -> tweens and animators -> end-of-frame destruction -> drawing.
// Game time advances by frame time x time scale; real time always advances.
#include <functional>
#include <memory>

#include "platform/Backend.hpp"
#include "platform/Scene.hpp"

namespace lk {

class Engine {
public:
    /// nullptr: the headless platform.
    explicit Engine(std::unique_ptr<IPlatform> platform = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;

    /// The engine of this run (the most recently constructed live one).
    static Engine& Current();
    static bool HasCurrent();

    Scene& scene();
    IPlatform& platform();
    bool headless() const;

    /// One frame of realDt seconds of real time.
    void Step(float realDt);
    /// Windowed loop: steps with measured frame times until quit.
    void Run();
    void RequestQuit();
    bool quitRequested() const;

    /// Called with true when the app goes to the background or loses focus, false when it returns.
    void AddPauseListener(std::function<void(bool)> fn);
    /// Called after each frame's drawing (the driver and the screenshot key hook here).
    void AddFrameEndListener(std::function<void()> fn);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lk
