#pragma once
// Wraps a platform and feeds the driver's pointer events during the frame's input phase, after the
// real events, so scripted presses take the same path as a mouse.
#include <deque>
#include <memory>

#include "platform/Backend.hpp"

class ScriptedPlatform : public lk::IPlatform {
public:
    explicit ScriptedPlatform(std::unique_ptr<lk::IPlatform> inner);
    std::vector<lk::AppEvent> PollEvents() override;
    lk::IRenderer& renderer() override;
    lk::IAudioBackend& audio() override;
    double Now() override;
    void Present() override;
    bool headless() const override;

    /// Queued for the next frame's input phase (screen space).
    void QueuePointer(lk::Vec2 screen, bool down);
    void QueueMove(lk::Vec2 screen);
    /// App events to report with the next frame (tests of the lifecycle).
    void QueueAppEvent(lk::AppEvent e);

private:
    struct Pending {
        lk::Vec2 screen;
        bool down;
        bool move;
    };
    std::unique_ptr<lk::IPlatform> inner_;
    std::deque<Pending> pending_;
    std::vector<lk::AppEvent> appEvents_;
};
