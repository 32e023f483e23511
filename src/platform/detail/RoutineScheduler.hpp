#pragma once
// The routine scheduler behind Behaviour::StartCoroutine. Engine internals.
#include <memory>

#include "platform/Routine.hpp"

namespace lk::detail {

/// Registers the routine and runs its first step; nullptr for an empty routine.
std::shared_ptr<RoutineState> Launch(Behaviour* owner, Routine r);
/// Ends it now, or at its next wait when it is the one running.
void Stop(RoutineState& s);
void ClearRoutines();

}  // namespace lk::detail
