#pragma once
// The command line of the lingka binary.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;
    std::string script;              ///< file, "-" for stdin, empty for none
    std::optional<uint64_t> seed;
    std::string dataDir;             ///< empty: the default for the mode
    std::string assetsDir;           ///< empty: ./assets, else the source tree's
    std::string reward = "succeed";  ///< succeed | fail | ask
    bool autoplay = false;
    int botYears = 30;               ///< the bot stops, alive, after this many years
    bool botPacksOnly = false;       ///< the bot only buys and opens packs
    int botSeeds = 0;                ///< > 0: the bot plays seeds 1..N (or from --seed) and prints a table
    std::string checkData;           ///< non-empty: only run the data checker on this folder
    std::string screenshot;          ///< PNG written after the script
    std::string tables;              ///< folder of the twelve tables; empty: <assets>/data
    bool help = false;

    /// false with a one-line reason in error; never exits.
    static bool Parse(int argc, const char* const* argv, CommandLine& out, std::string& error);
    static std::string Usage();
};
