#pragma once
// The game's wait of real time: it runs out while the game time is frozen (a year end).
//   WaitForSecondsRealtime w(0.5f);
//   co_await w.Until();
#include "platform/Routine.hpp"

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds);

    /// Real time since start at which the wait ends.
    float waitTime = 0;
    /// True while real time since start is below waitTime.
    bool keepWaiting() const;
    /// The engine wait that a routine awaits.
    lk::WaitUntil Until() const;
};
