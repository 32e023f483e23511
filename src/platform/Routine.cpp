/*
 * Keeps a list of coroutine states and drives them on the engine's clock. Launch runs a routine up
 * to its first wait inside the call, BeginWait records what it waits for, and StepRoutines later
 * resumes those whose wait is over. A routine ends by running out, by Stop, or when OwnerGone
 * finds its owner dead or hidden. The shared state outlives the coroutine frame, so a handle can
 * still ask whether the routine runs.
 */
#include "platform/Routine.hpp"

#include <algorithm>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/detail/Lifecycle.hpp"
#include "platform/detail/RoutineScheduler.hpp"
#include "platform/detail/TimeState.hpp"

namespace lk {

bool RoutineHandle::Running() const { return state_ && !state_->done; }

namespace detail {
namespace {
// Every live routine, in start order. Entries that finished are dropped after each step.
std::vector<std::shared_ptr<RoutineState>>& Routines() {
    static std::vector<std::shared_ptr<RoutineState>> list;
    return list;
}

// Seconds waits end a hair early rather than a frame late when the clock's sum rounds down.
constexpr double kTimeSlack = 1e-5;

// A wait begun this frame is not over this frame, so even a zero-second wait lasts until a later
// one. A routine waiting on another can resume in the same step if that one comes earlier in the
// list and has just finished; if it comes later, the waiter follows at the next step.
bool Ready(const RoutineState& s) {
    if (s.frameQueued == Clock().frame) return false;
    switch (s.wait) {
        case WaitKind::GameSeconds: return Clock().time + kTimeSlack >= s.until;
        case WaitKind::RealSeconds: return Clock().unscaled + kTimeSlack >= s.until;
        case WaitKind::Until: return !s.pred || s.pred();
        case WaitKind::Other: return !s.other || s.other->done;
        case WaitKind::NextFrame:
        case WaitKind::None: return true;
    }
    return true;
}

// Disabling the behaviour alone does not end its routines; hiding its object does.
bool OwnerGone(const RoutineState& s) {
    const Behaviour* b = s.owner;
    if (!b || b->IsDestroying()) return true;
    GameObject* go = b->gameObject();
    return !go || go->IsDestroying() || !go->activeInHierarchy();
}
}  // namespace

void Finish(RoutineState& s) {
    s.done = true;
    s.owner = nullptr;
    s.pred = nullptr;
    s.other.reset();
    // The handle is cleared before destroy(), so a call back into here from a local's destructor
    // can't destroy the frame twice.
    if (auto h = s.handle) {
        s.handle = nullptr;
        h.destroy();  // locals of the frame die here
    }
}

void Resume(const std::shared_ptr<RoutineState>& keep) {
    RoutineState& s = *keep;
    if (s.done || !s.handle) return;
    s.running = true;
    s.wait = WaitKind::None;
    s.handle.resume();
    s.running = false;
    if (s.handle && (s.handle.done() || s.stopRequested)) Finish(s);
}

void Stop(RoutineState& s) {
    if (s.done) return;
    if (s.running) {
        // Asked from inside itself: it ends at its next wait, when control is back with us.
        s.stopRequested = true;
        s.owner = nullptr;
        return;
    }
    Finish(s);
}

std::shared_ptr<RoutineState> Launch(Behaviour* owner, Routine r) {
    auto h = r.Release();
    if (!h) return nullptr;
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->owner = owner;
    h.promise().state = s.get();
    // Listed before the first step, so a StopRoutinesOf call made during that step finds it.
    Routines().push_back(s);
    Resume(s);
    return s;
}

void BeginWait(RoutineState& s, WaitKind kind, float seconds, std::function<bool()> pred,
               std::shared_ptr<RoutineState> other) {
    s.wait = kind;
    s.frameQueued = Clock().frame;
    s.pred = std::move(pred);
    s.other = std::move(other);
    if (kind == WaitKind::GameSeconds) s.until = static_cast<float>(Clock().time + seconds);
    else if (kind == WaitKind::RealSeconds) s.until = static_cast<float>(Clock().unscaled + seconds);
}

void StopRoutinesOf(const Behaviour* owner) {
    for (auto& s : Routines())
        if (s->owner == owner && !s->done) Stop(*s);
}

void StepRoutines() {
    // The copy keeps each state alive and leaves routines launched during this pass for the next
    // step.
    auto snapshot = Routines();
    for (auto& s : snapshot) {
        if (s->done) continue;
        if (s->stopRequested || OwnerGone(*s)) {
            Stop(*s);
            continue;
        }
        if (Ready(*s)) Resume(s);
    }
    auto& list = Routines();
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& s) { return s->done; }), list.end());
}

void ClearRoutines() {
    auto all = std::move(Routines());
    Routines().clear();
    for (auto& s : all) Stop(*s);
}

}  // namespace detail
}  // namespace lk
