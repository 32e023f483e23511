#pragma once
// C++20 coroutine routines, stepped by the engine after the behaviours' Update.
//
//   Routine Blink() { co_await WaitForSeconds{0.5f}; ...; co_await WaitUntil{[&]{ return done; }}; }
//   RoutineHandle h = StartCoroutine(Blink());   // first step runs inside this call
//   co_await h;                                  // from another routine: wait until it ends
//
// A routine belongs to the behaviour that started it and ends when that behaviour or its object is
// destroyed, or at StopCoroutine. Write routines as member functions or free functions taking
// arguments by value: a lambda coroutine's captures die with the lambda.
#include <coroutine>
#include <functional>
#include <memory>

namespace lk {

struct WaitForSeconds { float seconds; };          ///< game time (scaled)
struct WaitForSecondsRealtime { float seconds; };  ///< real time
struct WaitUntil { std::function<bool()> pred; };  ///< checked once per frame
struct NextFrame {};                               ///< resume in the next frame's routine step

namespace detail { struct RoutineState; }

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    bool IsUnset() const { return !state_; }
    const std::shared_ptr<detail::RoutineState>& State() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

/// Coroutine return type.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() { auto h = h_; h_ = nullptr; return h; }

private:
    Handle h_;
};

}  // namespace lk
#include "platform/detail/RoutineImpl.hpp"
