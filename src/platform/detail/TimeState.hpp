#pragma once
// The clock behind lk::Time, advanced by the engine once per frame.
namespace lk::detail {

struct TimeState {
    double time = 0;      // game seconds; double so long runs keep their precision
    double unscaled = 0;  // real seconds
    float delta = 0, unscaledDelta = 0;
    float scale = 1;
    int frame = 0;
};

TimeState& Clock();
/// Back to zero (a new engine).
void ResetClock();
/// Starts a frame of realDt seconds: deltas, both clocks, the frame count.
void AdvanceClock(float realDt);

}  // namespace lk::detail
