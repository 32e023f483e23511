#pragma once
// Game time (scaled by the time scale) and real time, both in seconds since start.
namespace lk::Time {
float time();                 ///< game time
float deltaTime();            ///< game time of this frame
float unscaledTime();         ///< real time since start
float unscaledDeltaTime();    ///< real time of this frame
float realtimeSinceStartup(); ///< same as unscaledTime
float timeScale();
void SetTimeScale(float s);
float fixedDeltaTime();       ///< 0.02 s of game time per physics step
int frameCount();
}  // namespace lk::Time
