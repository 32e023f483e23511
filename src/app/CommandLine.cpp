/*
 * Turns argv into a CommandLine value in one left-to-right pass and then checks which options may
 * stand together. For each argument, NeedsValue first decides whether a value belongs to it; only
 * then does the chain of comparisons convert and store that value. The first problem ends the
 * parse with false and a reason, and by then out may hold some of the options, so it is meant to
 * be read only after true.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <string_view>

namespace {

// This list steers three choices in Parse: whether the next argument is consumed, whether the =
// form is allowed and whether an empty value is refused. A new option with a value must be added
// here as well as to the chain. Otherwise "--x 5" would leave value empty, and 5 would be read as
// an argument of its own and refused as unknown.
bool NeedsValue(std::string_view opt) {
    return opt == "--script" || opt == "--seed" || opt == "--data-dir" || opt == "--assets" ||
           opt == "--reward" || opt == "--check-data" || opt == "--screenshot" || opt == "--tables" ||
           opt == "--bot-years" || opt == "--bot-seeds";
}

}  // namespace

bool CommandLine::Parse(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    // Starts from the defaults, so a reused out carries nothing over from an earlier parse.
    out = CommandLine{};
    for (int i = 1; i < argc; ++i) {
        std::string_view opt = argv[i] ? argv[i] : "";
        std::string value;
        // --opt=value is accepted as well as --opt value.
        if (auto eq = opt.find('='); opt.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            // Splits at the first =, so "--script=a=b" gives the value "a=b". The value is taken
            // before opt is shortened, because eq counts from the start of the full argument.
            value = std::string(opt.substr(eq + 1));
            opt = opt.substr(0, eq);
            // An unlisted name also ends here, so --foo=1 is reported as taking no value rather
            // than as unknown.
            if (!NeedsValue(opt)) {
                error = "option " + std::string(opt) + " takes no value";
                return false;
            }
        } else if (NeedsValue(opt)) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = "option " + std::string(opt) + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like and moves i past it, so the loop does
            // not read it again as an option.
            value = argv[++i];
        }
        // Catches "--seed=" as well as an empty next argument. The checks after the loop rely on
        // this: an empty script, screenshot or checkData means the option was not given.
        if (NeedsValue(opt) && value.empty()) {
            error = "option " + std::string(opt) + " needs a non-empty value";
            return false;
        }

        if (opt == "--headless") {
            out.headless = true;
        } else if (opt == "--autoplay") {
            out.autoplay = true;
        } else if (opt == "--help" || opt == "-h") {
            out.help = true;
        } else if (opt == "--script") {
            out.script = value;
        } else if (opt == "--seed") {
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // Overflow and a missing number show up in ec; trailing text shows up in p. "12x"
            // stops at the x and is refused, and so is "-1", because n is unsigned.
            if (ec != std::errc{} || p != value.data() + value.size()) {
                error = "--seed expects a non-negative integer, got '" + value + "'";
                return false;
            }
            out.seed = n;
        } else if (opt == "--data-dir") {
            out.dataDir = value;
        } else if (opt == "--assets") {
            out.assetsDir = value;
        } else if (opt == "--reward") {
            if (value != "succeed" && value != "fail" && value != "ask") {
                error = "--reward expects succeed, fail or ask, got '" + value + "'";
                return false;
            }
            out.reward = value;
        } else if (opt == "--check-data") {
            out.checkData = value;
        } else if (opt == "--bot-packs-only") {
            out.botPacksOnly = true;
        } else if (opt == "--bot-seeds") {
            int n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The lower bound keeps 0 free to mean that --bot-seeds was not given, which the check
            // after the loop depends on.
            if (ec != std::errc{} || p != value.data() + value.size() || n < 1 || n > 1000) {
                error = "--bot-seeds expects a number of games from 1 to 1000, got '" + value + "'";
                return false;
            }
            out.botSeeds = n;
        } else if (opt == "--bot-years") {
            int n = 0;
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            if (ec != std::errc{} || p != value.data() + value.size() || n < 1) {
                error = "--bot-years expects a positive number of years, got '" + value + "'";
                return false;
            }
            out.botYears = n;
        } else if (opt == "--tables") {
            out.tables = value;
        } else if (opt == "--screenshot") {
            out.screenshot = value;
        } else {
            error = "unknown argument '" + std::string(opt) + "'";
            return false;
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // does not matter.
    if (out.autoplay && !out.script.empty()) {
        error = "--autoplay and --script cannot be combined";
        return false;
    }
    if (out.botSeeds > 0 && !(out.autoplay && out.headless)) {
        error = "--bot-seeds needs --headless --autoplay";
        return false;
    }
    if (!out.screenshot.empty() && out.script.empty()) {
        error = "--screenshot is written after a script: give --script too";
        return false;
    }
    // --check-data and --help are let through because neither needs anything to play the game:
    // "--headless --check-data DIR" passes, while "--headless" alone is refused.
    if (out.headless && out.script.empty() && !out.autoplay && out.checkData.empty() && !out.help) {
        error = "--headless needs --script or --autoplay (there is no window to play in)";
        return false;
    }
    return true;
}

// The text is kept by hand, so a new option has to be added here too. The default of 30 years
// repeats the initial value of botYears, and the two must change together.
std::string CommandLine::Usage() {
    return "usage: lingka [--headless] [--script FILE|-] [--seed N] [--data-dir DIR] [--assets DIR]\n"
           "              [--reward succeed|fail|ask] [--autoplay] [--check-data DIR] [--screenshot FILE]\n"
           "              [--tables DIR] [--bot-years N] [--bot-packs-only] [--bot-seeds N]\n"
           "  --headless         no window and no sound device; frames at a fixed 1/60 s\n"
           "  --script FILE|-    run driver commands from FILE (or stdin), then exit\n"
           "  --seed N           reproducible random draws\n"
           "  --data-dir DIR     where the save lives (lingka.db)\n"
           "  --assets DIR       asset root (data/, atlas/, sound/, fonts/, layout/)\n"
           "  --reward MODE      answer of the desktop reward-video substitute\n"
           "  --autoplay         let the bot play\n"
           "  --check-data DIR   validate the tables in DIR and exit\n"
           "  --screenshot FILE  write a PNG after the script\n"
           "  --tables DIR       read the twelve tables from DIR instead of <assets>/data\n"
           "  --bot-years N      the bot stops after N years (default 30)\n"
           "  --bot-packs-only   the bot only buys and opens packs\n"
           "  --bot-seeds N      the bot plays N games (seeds from --seed, default 1) and prints a table\n";
}
