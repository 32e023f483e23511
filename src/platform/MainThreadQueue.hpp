#pragma once
// Hands work from any thread to the main loop, which drains it at the start of every frame.
#include <functional>

namespace lk::MainThreadQueue {
/// Thread-safe.
void Post(std::function<void()> fn);
/// Main thread only: runs everything posted so far, in order.
void Drain();
bool IsMainThread();
void MarkMainThread();
}  // namespace lk::MainThreadQueue
