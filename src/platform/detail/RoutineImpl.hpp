#pragma once
// Inner workings of Routine; include platform/Routine.hpp instead.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace lk {
class Behaviour;
namespace detail {

enum class WaitKind { None, GameSeconds, RealSeconds, Until, Other, NextFrame };

struct RoutineState {
    std::coroutine_handle<> handle;
    Behaviour* owner = nullptr;
    bool done = false;
    bool stopRequested = false;
    bool running = false;  ///< inside resume() right now
    WaitKind wait = WaitKind::None;
    float until = 0;       ///< game or real time at which a seconds wait ends
    int frameQueued = -1;  ///< frame in which the wait began (a wait never ends in that frame's step)
    std::function<bool()> pred;
    std::shared_ptr<RoutineState> other;
};

/// Sets the wait of the routine being stepped. Implemented by the scheduler.
void BeginWait(RoutineState& s, WaitKind kind, float seconds, std::function<bool()> pred,
               std::shared_ptr<RoutineState> other);

template <class Wait>
struct WaitAwaiter {
    RoutineState* state;
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }

    detail::WaitAwaiter<WaitForSeconds> await_transform(WaitForSeconds w) { return {state, w}; }
    detail::WaitAwaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w) { return {state, w}; }
    detail::WaitAwaiter<WaitUntil> await_transform(WaitUntil w) { return {state, std::move(w)}; }
    detail::WaitAwaiter<NextFrame> await_transform(NextFrame w) { return {state, w}; }
    detail::WaitAwaiter<RoutineHandle> await_transform(RoutineHandle h) { return {state, std::move(h)}; }
};

namespace detail {
template <class Wait>
void WaitAwaiter<Wait>::await_suspend(std::coroutine_handle<>) noexcept {
    if constexpr (std::is_same_v<Wait, WaitForSeconds>)
        BeginWait(*state, WaitKind::GameSeconds, wait.seconds, nullptr, nullptr);
    else if constexpr (std::is_same_v<Wait, WaitForSecondsRealtime>)
        BeginWait(*state, WaitKind::RealSeconds, wait.seconds, nullptr, nullptr);
    else if constexpr (std::is_same_v<Wait, WaitUntil>)
        BeginWait(*state, WaitKind::Until, 0, std::move(wait.pred), nullptr);
    else if constexpr (std::is_same_v<Wait, NextFrame>)
        BeginWait(*state, WaitKind::NextFrame, 0, nullptr, nullptr);
    else
        BeginWait(*state, WaitKind::Other, 0, nullptr, wait.State());
}
}  // namespace detail

inline Routine::~Routine() {
    if (h_) h_.destroy();  // never started
}

}  // namespace lk
