// A whole frame drawn by the SDL renderer in a window (needs a display; scripts/run-bench.sh starts
// Xvfb): the frame's work plus drawing every card with its labels, and showing it.
#include "BenchGame.hpp"
#include "platform/sdl/SdlText.hpp"

namespace {

constexpr int kFrames = 300;

/// `cards` cards on the visible table, two of them crafting stacks, every label showing.
bool BuildShownTable(bench::Game& g, int cards) {
    if (cards <= 40) return bench::BuildEverydayTable(g, cards);
    if (!bench::BuildEverydayTable(g, 40)) return false;
    for (int i = 40; i < cards; ++i) {
        int k = i - 40;
        // More than the open table holds side by side: they overlap, as on a crowded late table.
        g.Spawn(bench::kLoose[k % 8], -7.5f + 0.6f * (k % 26), -2.4f + 0.5f * (k / 26));
    }
    g.driver().Frames(30);
    return true;
}

void BM_FrameDrawn(benchmark::State& state) {
    bench::Game g(true);
    if (!g.ok()) return state.SkipWithError(("no window: " + g.error()).c_str());
    if (!BuildShownTable(g, static_cast<int>(state.range(0)))) return state.SkipWithError("no table");
    auto& renderer = static_cast<lk::SdlRenderer&>(g.engine().platform().renderer());
    // LINGKA_BENCH_LAYERS=1: every card drawn layer by layer, to compare with the look cache.
    if (const char* v = std::getenv("LINGKA_BENCH_LAYERS"); v && *v == '1') renderer.SetLookCache(false);
    auto& text = renderer.text();
    uint64_t rasters = text.rasterCount();
    uint64_t looks = renderer.lookRenders();
    std::vector<double> samples = bench::TimeFrames(state, g);
    state.counters["cards"] = bench::Game::CardCount();
    state.counters["labelRasters"] = static_cast<double>(text.rasterCount() - rasters);
    state.counters["labelCache"] = static_cast<double>(text.cacheSize());
    state.counters["lookRenders"] = static_cast<double>(renderer.lookRenders() - looks);
    state.counters["looks"] = static_cast<double>(renderer.lookCount());
    state.counters["lookPixels"] = static_cast<double>(renderer.lookPixels());  // of the last frame
    // LINGKA_BENCH_SHOTS=<folder>: the last timed frame as <folder>/drawn<cards>.png, to compare.
    if (const char* dir = std::getenv("LINGKA_BENCH_SHOTS"); dir && *dir)
        renderer.Screenshot(std::string(dir) + "/drawn" + std::to_string(state.range(0)) + ".png");
    bench::Report(state, samples, 1e3, static_cast<double>(state.range(1)), "ms");
}

/// Where a windowed start goes, in this process: the window with its renderer and mixer, the scene
/// (tables, layouts, atlases, sounds, font), and the first drawn title frame.
void BM_StartParts(benchmark::State& state) {
    std::vector<double> platform, scene, frame;
    for (auto _ : state) {
        lk::Assets::SetRoot(LINGKA_SOURCE_ASSETS);
        auto t0 = bench::Clock::now();
        std::string why;
        lk::SdlOptions o;
        auto sdl = lk::SdlPlatform::Create(o, &why);
        if (!sdl) return state.SkipWithError(("no window: " + why).c_str());
        platform.push_back(bench::Since(t0));
        t0 = bench::Clock::now();
        auto engine = std::make_unique<lk::Engine>(std::make_unique<bench::UncappedSdl>(std::move(sdl)));
        GameSceneOptions so;
        std::vector<std::string> errors;
        if (!GameScene::Build(engine->scene(), so, errors)) return state.SkipWithError("no scene");
        scene.push_back(bench::Since(t0));
        t0 = bench::Clock::now();
        engine->Step(Driver::kFrame);
        frame.push_back(bench::Since(t0));
        state.SetIterationTime(platform.back() + scene.back() + frame.back());
    }
    state.counters["window"] = bench::Median(platform) * 1e3;
    state.counters["scene"] = bench::Median(scene) * 1e3;
    state.counters["firstFrame"] = bench::Median(frame) * 1e3;
    std::vector<double> total;
    for (size_t i = 0; i < platform.size(); ++i) total.push_back(platform[i] + scene[i] + frame[i]);
    bench::Report(state, total, 1e3, 0, "ms");
}

}  // namespace

// Args: cards, target in ms.
BENCHMARK(BM_FrameDrawn)->Args({40, 4})->Args({300, 8})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartParts)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
