#include "platform/MainThreadQueue.hpp"

#include <mutex>
#include <thread>
#include <vector>

namespace lk::MainThreadQueue {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void Drain() {
    // Take the batch out first: a job may post more, which then runs next frame.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        batch.swap(g_queue);
    }
    for (auto& fn : batch) fn();
}

bool IsMainThread() {
    std::lock_guard lock(g_mutex);
    return std::this_thread::get_id() == g_main;
}

void MarkMainThread() {
    std::lock_guard lock(g_mutex);
    g_main = std::this_thread::get_id();
}

}  // namespace lk::MainThreadQueue
