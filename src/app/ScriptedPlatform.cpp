/*
 * Forwards to an inner platform while mixing in queued input. PollEvents polls the inner platform
 * first, then feeds at most one queued pointer entry to Input, and finally appends the queued app
 * events to the result.
 */
#include "app/ScriptedPlatform.hpp"

#include "platform/Input.hpp"

ScriptedPlatform::ScriptedPlatform(std::unique_ptr<lk::IPlatform> inner) : inner_(std::move(inner)) {
    if (!inner_) inner_ = lk::MakeHeadlessPlatform();
}

std::vector<lk::AppEvent> ScriptedPlatform::PollEvents() {
    auto events = inner_->PollEvents();
    // One edge per frame: a press and its release in the same frame would cancel out.
    if (!pending_.empty()) {
        // Moves use up a poll too: a queued press, move and release take three calls, in the order
        // they were queued.
        Pending p = pending_.front();
        pending_.pop_front();
        if (p.move)
            lk::Input::FeedMove(p.screen);
        else
            lk::Input::FeedPointer(p.screen, p.down);
    }
    // Unlike pointer entries, all queued app events go out in a single call.
    events.insert(events.end(), appEvents_.begin(), appEvents_.end());
    appEvents_.clear();
    return events;
}

lk::IRenderer& ScriptedPlatform::renderer() { return inner_->renderer(); }
lk::IAudioBackend& ScriptedPlatform::audio() { return inner_->audio(); }
double ScriptedPlatform::Now() { return inner_->Now(); }
void ScriptedPlatform::Present() { inner_->Present(); }
bool ScriptedPlatform::headless() const { return inner_->headless(); }

void ScriptedPlatform::QueuePointer(lk::Vec2 screen, bool down) { pending_.push_back({screen, down, false}); }
void ScriptedPlatform::QueueMove(lk::Vec2 screen) { pending_.push_back({screen, false, true}); }
void ScriptedPlatform::QueueAppEvent(lk::AppEvent e) { appEvents_.push_back(e); }
