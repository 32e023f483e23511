/*
 * Runs script lines against an engine. Execute cuts comments, splits the line into words, checks
 * the arguments and calls the matching command, which usually advances the game by one or more
 * fixed frames through Step. Pointer events are handed over before the frame that is to see them.
 * Log lines and started sounds collect between dumps: Snapshot copies them into the JSON, and Dump
 * also empties them. An expectation is checked against the last JSON, which is rebuilt first if
 * another command has run since.
 */
#include "app/Driver.hpp"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/Expectation.hpp"
#include "app/ScriptedPlatform.hpp"
#include "app/StateDump.hpp"
#include "platform/Audio.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Accepts only a string that is a number from end to end: "12x" leaves p short of the end, while
// an empty or overflowing string sets ec.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    // from_chars for floats is missing from some standard libraries we build with.
    try {
        size_t used = 0;
        // stof throws when there is no number or it is out of range, and the catch turns both into
        // false. It stops quietly at trailing text, so used must equal the length, and it accepts
        // "inf" and "nan", which isfinite then refuses.
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// A line whose first word starts with # is a comment, and so is the rest of a line from a # that
// follows a blank and precedes a blank or the end (so `expect #cards == 2` keeps its #, and so
// does a colour value such as <color=#C83434>).
std::string StripComment(const std::string& line) {
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') return "";
    // Starting one past the first word's first character keeps line[i - 1] in range. "tap 1,2 #
    // go" comes back as "tap 1,2 ".
    for (size_t i = first + 1; i < line.size(); ++i)
        if (line[i] == '#' && (line[i - 1] == ' ' || line[i - 1] == '\t') &&
            (i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t'))
            return line.substr(0, i);
    return line;
}

bool ParsePoint(const std::string& s, lk::Vec2& out) {
    auto comma = s.find(',');
    if (comma == std::string::npos) return false;
    // A second comma stays in the y part and fails there: "1,2,3" gives "1" and "2,3". out.x may
    // already be written when the result is false.
    return ParseFloat(s.substr(0, comma), out.x) && ParseFloat(s.substr(comma + 1), out.y);
}

}  // namespace

Driver::Driver(lk::Engine& engine, ScriptedPlatform* input) : engine_(&engine), input_(input) {
    // The sink holds this, so it must not outlive the driver; the destructor removes it. Once the
    // log is full, new lines are dropped and the oldest are kept until Dump or Rebind clears them.
    lk::SetLogSink([this](const std::string& line) {
        // Bounded so a chatty run between dumps cannot grow without end.
        if (log_.size() < 2000) log_.push_back(line);
    });
}

Driver::~Driver() { lk::SetLogSink(nullptr); }

// A held pointer and collected log lines belong to the old engine, so both are reset. last_ is not
// touched here; the restart command in Execute clears it.
void Driver::Rebind(lk::Engine& engine, ScriptedPlatform* input) {
    engine_ = &engine;
    input_ = input;
    down_ = false;
    log_.clear();
}

void Driver::Step() {
    engine_->Step(kFrame);
    if (frameHook_) frameHook_();
}

void Driver::Frames(int n) {
    // Quit is tested before each frame, so a request made in the third of 100 frames ends the loop
    // after three.
    for (int i = 0; i < n && !engine_->quitRequested(); ++i) Step();
}

// Rounds to the nearest frame: 0.5 s gives 30 frames, 0.01 s gives 1 and 0.005 s gives none.
void Driver::Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

// Commands speak in world points but the input calls take screen points. The conversion uses the
// main camera as it stands at the moment of the call.
static lk::Vec2 ToScreen(lk::Vec2 world) { return lk::Camera::main().WorldToScreenPoint(lk::Vec3(world)).xy(); }

void Driver::Press(lk::Vec2 world) {
    pointer_ = world;
    down_ = true;
    if (input_)
        input_->QueuePointer(ToScreen(world), true);
    else
        lk::Input::FeedPointer(ToScreen(world), true);
    Step();
}

void Driver::Move(lk::Vec2 world) {
    pointer_ = world;
    if (input_)
        input_->QueueMove(ToScreen(world));
    else
        lk::Input::FeedMove(ToScreen(world));
    Step();
}

// Lets go at the last pressed or moved-to point. That point is kept in world units and converted
// again here, so a camera that has moved since does not shift it in the world.
void Driver::Release() {
    down_ = false;
    if (input_)
        input_->QueuePointer(ToScreen(pointer_), false);
    else
        lk::Input::FeedPointer(ToScreen(pointer_), false);
    Step();
}

void Driver::Drag(lk::Vec2 from, lk::Vec2 to, int frames) {
    Press(from);
    // Move i lands at i/frames of the way: from x 0 to 100 with 10 frames the stops are 10, 20 and
    // so on to 100. The pointer is thus at the end point for a frame before the release, and the
    // whole drag takes 12 frames. With frames at 0 the release falls on the start.
    for (int i = 1; i <= frames; ++i) Move(from + (to - from) * (static_cast<float>(i) / frames));
    Release();
}

void Driver::Tap(lk::Vec2 world) {
    Press(world);
    Release();
}

std::string Driver::CheckInvariant() { return StateDump::Invariant(); }

nlohmann::json Driver::Snapshot() {
    nlohmann::json j = StateDump::Build(engine_->scene());
    // Appended rather than assigned, so effects picked up by an earlier snapshot still appear in
    // later ones and in the next dump.
    for (auto& s : lk::Audio::TakeStartedEffects()) sounds_.push_back(std::move(s));
    j["sounds"] = sounds_;
    j["log"] = log_;
    std::string bad = CheckInvariant();
    if (bad.empty())
        j["invariant"] = true;
    else
        j["invariant"] = bad;
    return j;
}

// Clears only after Snapshot has copied the lists into j. Storing the result in last_ is left to
// the caller, as Execute does.
nlohmann::json Driver::Dump() {
    nlohmann::json j = Snapshot();
    sounds_.clear();
    log_.clear();
    stale_ = false;
    return j;
}

bool Driver::Execute(const std::string& rawLine, std::ostream& out, std::string& error) {
    std::string line = StripComment(rawLine);
    auto w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // Set before the arguments are checked, so a refused command also marks last_ as old, at the
    // cost of one rebuild. expect and dump are left out because neither runs a frame.
    if (cmd != "expect" && cmd != "dump") stale_ = true;
    auto arity = [&](size_t n) {
        if (w.size() == n + 1) return true;
        error = "'" + cmd + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s");
        return false;
    };
    auto target = [&](const std::string& t, lk::Vec2& p) {
        auto r = ResolveTarget(t, &error);
        if (!r) return false;
        p = *r;
        return true;
    };
    lk::Vec2 a, b;
    if (cmd == "wait") {
        float s = 0;
        if (!arity(1)) return false;
        // The comma operator sets error first and then yields false as the returned value. The
        // branches below use the same form.
        if (!ParseFloat(w[1], s) || s < 0) return error = "wait expects seconds >= 0", false;
        Seconds(s);
    } else if (cmd == "frames") {
        long long n = 0;
        if (!arity(1)) return false;
        if (!ParseInt(w[1], n) || n < 0) return error = "frames expects a count >= 0", false;
        Frames(static_cast<int>(n));
    } else if (cmd == "dump") {
        if (!arity(0)) return false;
        last_ = Dump();
        out << last_.dump() << '\n';
        out.flush();
    } else if (cmd == "press") {
        if (!arity(1) || !target(w[1], a)) return false;
        Press(a);
    } else if (cmd == "move") {
        if (!arity(1) || !target(w[1], a)) return false;
        Move(a);
    } else if (cmd == "release") {
        if (!arity(0)) return false;
        Release();
    } else if (cmd == "drag") {
        // The argument count must be tested first, since w[1] and w[2] exist only if it matches.
        // Both ends are resolved before the press, so a bad second target leaves the game
        // untouched.
        if (!arity(2) || !target(w[1], a) || !target(w[2], b)) return false;
        Drag(a, b);
    } else if (cmd == "tap") {
        if (!arity(1) || !target(w[1], a)) return false;
        Tap(a);
    } else if (cmd == "new") {
        if (!arity(0)) return false;
        return NewGame(&error);
    } else if (cmd == "continue") {
        if (!arity(0)) return false;
        return Continue(&error);
    } else if (cmd == "buy") {
        long long k = 0;
        if (!arity(1)) return false;
        if (!ParseInt(w[1], k) || k < 0) return error = "buy expects a row number >= 0", false;
        return Buy(static_cast<int>(k), &error);
    } else if (cmd == "button") {
        if (!arity(1)) return false;
        return PressButton(w[1], &error);
    } else if (cmd == "toggle") {
        if (!arity(2)) return false;
        if (w[2] != "on" && w[2] != "off") return error = "toggle expects on or off", false;
        return SetToggle(w[1], w[2] == "on", &error);
    } else if (cmd == "spawn") {
        long long id = 0;
        if (!arity(2)) return false;
        if (!ParseInt(w[1], id)) return error = "spawn expects an item ID", false;
        if (!ParsePoint(w[2], a)) return error = "spawn expects a point X,Y", false;
        return Spawn(static_cast<int>(id), a, &error);
    } else if (cmd == "reward") {
        if (!arity(1)) return false;
        if (w[1] != "success" && w[1] != "fail") return error = "reward expects success or fail", false;
        return Reward(w[1] == "success", &error);
    } else if (cmd == "restart") {
        if (!arity(0)) return false;
        if (!restart_) return error = "restart is not available here", false;
        if (!restart_(error)) return false;
        // The old JSON describes the run that has ended; null makes the next expect take a new
        // one.
        last_ = nullptr;
    } else if (cmd == "expect") {
        // Checked against the last dump (a fresh one if none was taken yet).
        Expectation e;
        // Cut from the line, not joined from the words, so the spacing inside the expectation
        // survives. The first "expect" is the command itself, and 6 is its length.
        std::string rest = line.substr(line.find("expect") + 6);
        if (!Expectation::Parse(rest, e, error)) return false;
        // Expectations in a row share one snapshot. Right after a dump they see the sounds and log
        // of that dump, although its lists are already cleared.
        if (stale_ || last_.is_null()) {
            last_ = Snapshot();
            stale_ = false;
        }
        std::string why;
        if (!e.Check(last_, why)) {
            error = "expectation failed: " + why;
            // Separates a failed check, exit code 1, from an expect line that could not be parsed,
            // exit code 2.
            failedExpectation_ = true;
            return false;
        }
    } else {
        error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

int Driver::RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& name) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Lines from a file with CRLF ends keep the \r after getline, and it would otherwise reach
        // the expectation's text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error;
        failedExpectation_ = false;
        if (!Execute(line, out, error)) {
            err << name << ":" << lineNo << ": " << error << '\n';
            return failedExpectation_ ? 1 : 2;
        }
        // A quit request ends the script early and still counts as success; the remaining lines
        // are not run.
        if (engine_->quitRequested()) break;
    }
    return 0;
}
