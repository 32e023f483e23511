#pragma once
// The headless driver: runs script commands against a running game through the real input path and
// describes the whole state as one JSON line.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.hpp"
#include "platform/Math.hpp"

class ScriptedPlatform;

class Driver {
public:
    /// input: the engine's platform wrapper (nullptr: feed lk::Input directly before each frame).
    Driver(lk::Engine& engine, ScriptedPlatform* input);
    ~Driver();

    static constexpr float kFrame = 1.f / 60.f;

    /// Runs the script; dumps go to out, errors ("script:LINE: reason") to err.
    /// 0 when every line ran, 2 on the first bad line, 1 on the first failed `expect`.
    int RunScript(std::istream& in, std::ostream& out, std::ostream& err, const std::string& name = "script");
    /// One line (comments and blank lines are fine). false with the reason in error.
    bool Execute(const std::string& line, std::ostream& out, std::string& error);

    // The commands, for tests and the bot. Pointer positions are world points.
    void Frames(int n);
    void Seconds(float s);
    void Press(lk::Vec2 world);
    void Move(lk::Vec2 world);
    void Release();
    void Drag(lk::Vec2 from, lk::Vec2 to, int frames = 10);
    void Tap(lk::Vec2 world);
    bool NewGame(std::string* error = nullptr);
    bool Continue(std::string* error = nullptr);
    bool Buy(int row, std::string* error = nullptr);
    bool PressButton(const std::string& name, std::string* error = nullptr);
    bool SetToggle(const std::string& name, bool on, std::string* error = nullptr);
    bool Spawn(int id, lk::Vec2 world, std::string* error = nullptr);
    bool Reward(bool success, std::string* error = nullptr);

    /// X,Y | card:ID | uid:N | pack:K | sale -> world point.
    std::optional<lk::Vec2> ResolveTarget(const std::string& target, std::string* error = nullptr);

    /// The whole state (design's dump fields plus "invariant"); sounds and log lines since the last one.
    nlohmann::json Dump();
    /// The same without ending the sounds' and log's collection (what `expect` checks).
    nlohmann::json Snapshot();
    /// "" when the table's bookkeeping holds, else the reason.
    std::string CheckInvariant();

    const nlohmann::json& LastDump() const { return last_; }

    /// Called after every frame the driver runs (the bot and window mode hook here).
    void SetFrameHook(std::function<void()> fn) { frameHook_ = std::move(fn); }
    /// `restart`: ends the run and starts the app again on the same store; the handler rebinds the
    /// driver to the new engine. false with the reason in error.
    void SetRestartHandler(std::function<bool(std::string&)> fn) { restart_ = std::move(fn); }
    /// Points the driver at another engine (after a restart).
    void Rebind(lk::Engine& engine, ScriptedPlatform* input);
    lk::Engine& engine() { return *engine_; }

private:
    void Step();
    lk::Engine* engine_;
    ScriptedPlatform* input_;
    lk::Vec2 pointer_{};
    bool down_ = false;
    std::vector<std::string> log_;
    nlohmann::json last_;  ///< the last dump or snapshot, what `expect` checks
    bool stale_ = true;    ///< a command ran since last_ was taken
    std::vector<std::string> sounds_;
    bool failedExpectation_ = false;
    std::function<void()> frameHook_;
    std::function<bool(std::string&)> restart_;
};
