/*
 * Fixes the end time at construction, so the wait counts from there and not from the moment it is
 * awaited.
 */
#include "flow/WaitForSecondsRealtime.hpp"

#include "platform/Time.hpp"

WaitForSecondsRealtime::WaitForSecondsRealtime(float seconds) : waitTime(lk::Time::realtimeSinceStartup() + seconds) {}

bool WaitForSecondsRealtime::keepWaiting() const { return lk::Time::realtimeSinceStartup() < waitTime; }

lk::WaitUntil WaitForSecondsRealtime::Until() const {
    // Copied into the lambda so the wait can outlive a temporary WaitForSecondsRealtime.
    float end = waitTime;
    return lk::WaitUntil{[end] { return lk::Time::realtimeSinceStartup() >= end; }};
}
