#include "platform/Routine.hpp"

namespace lk {
bool RoutineHandle::Running() const { return state_ && !state_->done; }
namespace detail {
void BeginWait(RoutineState& s, WaitKind kind, float, std::function<bool()> pred, std::shared_ptr<RoutineState> other) {
    s.wait = kind;
    s.pred = std::move(pred);
    s.other = std::move(other);
}
}  // namespace detail
}  // namespace lk
