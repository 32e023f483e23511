/*
 * Keeps one process-wide clock that AdvanceClock moves on and the Time functions read.
 */
#include "platform/Time.hpp"

#include "platform/detail/TimeState.hpp"

namespace lk {
namespace {
detail::TimeState g_time;
}

detail::TimeState& detail::Clock() { return g_time; }

void detail::ResetClock() { g_time = TimeState{}; }

// Real time takes the full step, game time the scaled one: 0.1 s at scale 0.5 adds 0.1 and 0.05. A
// negative step is taken as zero but still counts as a frame.
void detail::AdvanceClock(float realDt) {
    if (realDt < 0) realDt = 0;
    g_time.unscaledDelta = realDt;
    g_time.unscaled += realDt;
    g_time.delta = realDt * g_time.scale;
    g_time.time += g_time.delta;
    ++g_time.frame;
}

namespace Time {
float time() { return static_cast<float>(g_time.time); }
float deltaTime() { return g_time.delta; }
float unscaledTime() { return static_cast<float>(g_time.unscaled); }
float unscaledDeltaTime() { return g_time.unscaledDelta; }
float realtimeSinceStartup() { return static_cast<float>(g_time.unscaled); }
float timeScale() { return g_time.scale; }
void SetTimeScale(float s) { g_time.scale = s < 0 ? 0 : s; }
float fixedDeltaTime() { return 0.02f; }
int frameCount() { return g_time.frame; }
}  // namespace Time

}  // namespace lk
