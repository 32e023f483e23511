/*
 * Assembles a whole game on a scripted headless platform and lets tests steer it through Driver,
 * by frames, pointer moves or text commands. Build collects setup errors instead of throwing, so a
 * test checks ok() before it goes on. Restart runs the same Build again with the same options.
 */
#include "support/GameHarness.hpp"

#include <sstream>

#include "app/Driver.hpp"
#include "app/GameScene.hpp"
#include "app/ScriptedPlatform.hpp"
#include "platform/Assets.hpp"
#include "platform/KeyValueStore.hpp"
#include "platform/Random.hpp"

#ifndef LINGKA_SOURCE_ASSETS
#error "LINGKA_SOURCE_ASSETS must name the source tree's assets folder"
#endif

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
    // The store is opened here and not in Build, so saved data survives a Restart. Without
    // freshStore, the store stays as the process left it.
    if (options_.freshStore) lk::KeyValueStore::Get().Open(":memory:");
    Build();
}

GameHarness::~GameHarness() {
    // The driver refers to the engine, so it has to go first.
    driver_.reset();
    engine_.reset();
}

void GameHarness::Build() {
    driver_.reset();
    engine_.reset();
    errors_.clear();
    // The seed is set before the scene is built, so setup and play draw the same random numbers in
    // each run, also after a Restart.
    lk::Random::FixSeed(options_.seed);
    lk::Assets::SetRoot(LINGKA_SOURCE_ASSETS);
    auto platform = std::make_unique<ScriptedPlatform>(lk::MakeHeadlessPlatform());
    // Taken before ownership moves to the engine. The raw pointer is good only as long as that
    // engine lives.
    platform_ = platform.get();
    engine_ = std::make_unique<lk::Engine>(std::move(platform));
    driver_ = std::make_unique<Driver>(*engine_, platform_);
    GameSceneOptions so;
    // An empty dataDir selects the test fixtures' tables.
    so.dataDir = options_.dataDir.empty() ? std::string(LINGKA_TEST_FIXTURES) + "/data" : options_.dataDir;
    so.reward = options_.reward;
    so.screens = options_.screens;
    ok_ = GameScene::Build(engine_->scene(), so, errors_);
    GameScene::WatchLifecycle(*engine_);
}

void GameHarness::Restart() { Build(); }

std::string GameHarness::errorText() const {
    std::string s;
    for (auto& e : errors_) s += e + "\n";
    return s;
}

void GameHarness::Frames(int n) { driver_->Frames(n); }
void GameHarness::Seconds(float s) { driver_->Seconds(s); }
void GameHarness::Press(lk::Vec2 world) { driver_->Press(world); }
void GameHarness::Move(lk::Vec2 world) { driver_->Move(world); }
void GameHarness::Release() { driver_->Release(); }
void GameHarness::Drag(lk::Vec2 a, lk::Vec2 b, int frames) { driver_->Drag(a, b, frames); }
void GameHarness::Tap(lk::Vec2 p) { driver_->Tap(p); }
bool GameHarness::NewGame() { return driver_->NewGame(); }
bool GameHarness::Continue() { return driver_->Continue(); }

// Runs one driver command and discards what it prints. The reason is written only on failure, and
// error may be null.
bool GameHarness::Command(const std::string& line, std::string* error) {
    std::ostringstream out;
    std::string why;
    bool ok = driver_->Execute(line, out, why);
    if (!ok && error) *error = why;
    return ok;
}

nlohmann::json GameHarness::Dump() { return driver_->Dump(); }
std::string GameHarness::CheckInvariant() { return driver_->CheckInvariant(); }
