#pragma once
// The whole program behind main(): command line, engine, scene, then the window, a script or the bot.
#include <iosfwd>

class App {
public:
    /// The process exit code: 0 done, 1 bad data or a failed expectation, 2 bad command line or script.
    static int Main(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
};
