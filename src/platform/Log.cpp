/*
 * Writes each line to stderr and to one optional sink, with both settings guarded by one mutex.
 */
#include "platform/Log.hpp"

#include <cstdio>
#include <mutex>

namespace lk {
namespace {
std::mutex g_mutex;
std::function<void(const std::string&)> g_sink;
bool g_toStderr = true;
}  // namespace

void Log(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard lock(g_mutex);
        if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
        sink = g_sink;
    }
    // Runs after the lock is released, so a sink may itself call Log or SetLogSink without
    // deadlocking.
    if (sink) sink(line);
}

void SetLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void SetLogToStderr(bool on) {
    std::lock_guard lock(g_mutex);
    g_toStderr = on;
}

}  // namespace lk
