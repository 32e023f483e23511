#pragma once
// What the benchmarks share: the whole game assembled by the app's own scene code on the real
// tables, headless or in a window, and the median of a run of samples.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Driver.hpp"
#include "app/GameScene.hpp"
#include "app/ScriptedPlatform.hpp"
#include "data/DataManager.hpp"
#include "data/ItemEntity.hpp"
#include "flow/GameControll.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Random.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "table/BasicEntity.hpp"
#include "table/EntityManager.hpp"

#ifndef LINGKA_SOURCE_ASSETS
#error "LINGKA_SOURCE_ASSETS must name the source tree's assets folder"
#endif

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

/// A sample count, which the environment variable `env` may raise (for a profiler).
inline int Count(const char* env, int fallback) {
    const char* v = std::getenv(env);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// Reports a figure: its median (in `unit`s), the target and the sample count, as counters that
/// scripts/run-bench.sh prints one line each.
inline void Report(benchmark::State& state, const std::vector<double>& samples, double scale, double target,
                   const char* unit) {
    state.counters["median"] = Median(samples) * scale;
    state.counters["target"] = target;
    state.counters["samples"] = static_cast<double>(samples.size());
    state.SetLabel(unit);
}

/// The SDL platform without its 60 frames a second cap, so a frame's drawing cost can be timed.
class UncappedSdl : public lk::IPlatform {
public:
    explicit UncappedSdl(std::unique_ptr<lk::SdlPlatform> inner) : inner_(std::move(inner)) {}
    std::vector<lk::AppEvent> PollEvents() override { return inner_->PollEvents(); }
    lk::IRenderer& renderer() override { return inner_->renderer(); }
    lk::IAudioBackend& audio() override { return inner_->audio(); }
    double Now() override { return inner_->Now(); }
    void Present() override { static_cast<lk::SdlRenderer&>(inner_->renderer()).Present(); }
    bool headless() const override { return false; }

private:
    std::unique_ptr<lk::SdlPlatform> inner_;
};

/// A private folder for the bench's store file, removed at the end.
struct TempDir {
    std::string path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lingka-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

/// One run of the game on the real tables, title screen shown.
class Game {
public:
    /// window: drawn by SDL (needs a display); error says why when ok() is false.
    explicit Game(bool window = false, uint64_t seed = 1) {
        lk::Random::FixSeed(seed);
        lk::Assets::SetRoot(LINGKA_SOURCE_ASSETS);
        std::unique_ptr<lk::IPlatform> inner;
        if (window) {
            lk::SdlOptions o;
            o.vsync = false;
            auto sdl = lk::SdlPlatform::Create(o, &error_);
            if (!sdl) return;
            inner = std::make_unique<UncappedSdl>(std::move(sdl));
        } else {
            inner = lk::MakeHeadlessPlatform();
        }
        auto platform = std::make_unique<ScriptedPlatform>(std::move(inner));
        platform_ = platform.get();
        engine_ = std::make_unique<lk::Engine>(std::move(platform));
        driver_ = std::make_unique<Driver>(*engine_, platform_);
        GameSceneOptions so;
        so.dataDir = std::string(LINGKA_SOURCE_ASSETS) + "/data";
        std::vector<std::string> errors;
        ok_ = GameScene::Build(engine_->scene(), so, errors);
        for (auto& e : errors) error_ += e + "; ";
    }
    ~Game() {
        driver_.reset();
        engine_.reset();
    }
    Game(const Game&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    lk::Engine& engine() { return *engine_; }
    Driver& driver() { return *driver_; }

    /// One frame of 1/60 s, as the game runs it.
    void Frame() { engine_->Step(Driver::kFrame); }

    /// Starts a new game and runs past the loading bar.
    bool NewGame() {
        if (!driver_->NewGame()) return false;
        driver_->Seconds(1.5f);
        return true;
    }

    /// Places a card through the game controller, no frame run.
    BasicEntity* Spawn(int id, float x, float y) {
        auto* gc = GameControll::Instance();
        auto* dm = DataManager::Instance();
        const ItemEntity* row = dm ? dm->D_itemList.Find(id) : nullptr;
        return gc && row ? gc->InitItem(row, lk::Vec3(x, y, 0), false) : nullptr;
    }

    /// Drags the loose card at `from` onto the one at `onto`, through the pointer.
    void Stack(lk::Vec2 from, lk::Vec2 onto) {
        driver_->Drag(from, onto);
        driver_->Frames(2);
    }

    static int CardCount() {
        auto* em = EntityManager::GetInstance();
        return em ? static_cast<int>(em->Cards().size()) : 0;
    }

private:
    bool ok_ = false;
    std::string error_;
    std::unique_ptr<lk::Engine> engine_;
    std::unique_ptr<Driver> driver_;
    ScriptedPlatform* platform_ = nullptr;
};

// Real items of the tables: a place and a field that a human works, materials and foods.
constexpr int kHuman = 10102;
constexpr int kForest = 1001;
constexpr int kField = 1002;
constexpr int kEnemy = 60101;
constexpr int kLoose[] = {2001, 2002, 30101, 30102, 2003, 2004, 2005, 2006};

/// The everyday table: two crafting stacks (a human working the forest and one the field) at the
/// sides and loose cards up to `cards` between them, side by side on the open table (inside its
/// edges, clear of the sale zone).
/// Times one frame per iteration; returns the samples in seconds.
inline std::vector<double> TimeFrames(benchmark::State& state, Game& g) {
    std::vector<double> samples;
    for (auto _ : state) {
        auto t0 = Clock::now();
        g.Frame();
        double s = Since(t0);
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    return samples;
}

inline bool BuildEverydayTable(Game& g, int cards) {
    if (!g.NewGame()) return false;
    g.Spawn(kForest, -7, 1.5f);
    g.Spawn(kHuman, -7, -1);
    g.Spawn(kField, 7, 1.5f);
    g.Spawn(kHuman, 7, -1);
    g.Frame();
    g.Stack({-7, -1}, {-7, 1.2f});
    g.Stack({7, -1}, {7, 1.2f});
    int loose = cards - 4;
    for (int i = 0; i < loose; ++i) g.Spawn(kLoose[i % 8], -5.5f + 1.25f * (i % 9), -2.3f + 1.45f * (i / 9));
    g.driver().Frames(30);
    return true;
}

/// The late-game stress table: `cards` cards, among them `pairs` humans each hunted by an enemy. Both
/// sides get more life than the run can take, so the fights last.
inline bool BuildStressTable(Game& g, int cards, int pairs) {
    if (!g.NewGame()) return false;
    std::vector<BasicEntity*> fighters;
    for (int i = 0; i < pairs; ++i) {
        float x = -30.f + 3.f * i;
        fighters.push_back(g.Spawn(kHuman, x, 30));
        fighters.push_back(g.Spawn(kEnemy, x, 31.6f));
    }
    int rest = cards - 2 * pairs;
    for (int i = 0; i < rest; ++i) g.Spawn(kLoose[i % 8], -26.f + 1.3f * (i % 40), -20.f + 1.5f * (i / 40));
    for (BasicEntity* f : fighters)
        if (f) f->D_hp = f->D_MaxHp = 1000000;
    g.driver().Seconds(5);  // the enemies' first hop and the fights begin
    return true;
}

inline int Fighting() {
    int n = 0;
    if (auto* em = EntityManager::GetInstance())
        for (BasicEntity* c : em->Cards())
            if (c->isEnemy && c->basicState == BasicState::attack) ++n;
    return n;
}

/// The lingka binary beside the bench programs (LINGKA_BIN overrides).
inline std::string LingkaBinary() {
    if (const char* env = std::getenv("LINGKA_BIN")) return env;
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "lingka").string();
}

}  // namespace bench
