#pragma once
// The engine's log: stderr, SDL_Log in a window, and the driver's dump buffer.
#include <functional>
#include <string>
#include <vector>

namespace lk {
void Log(const std::string& line);
/// Extra receiver of every line (the driver keeps them for its dump). nullptr removes it.
void SetLogSink(std::function<void(const std::string&)> sink);
/// Whether lines also go to stderr (off in quiet test runs).
void SetLogToStderr(bool on);
}  // namespace lk
