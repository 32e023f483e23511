// A headless frame (input, physics, behaviours, routines, tweens; nothing drawn) on an everyday table
// and on a late-game stress table.
#include "BenchGame.hpp"

namespace {

// 5 s of play: shorter than the crafting timers, so the table stays put. LINGKA_BENCH_FRAMES asks for
// more (for a profiler), at the price of a table that changes under it.
const int kFrames = bench::Count("LINGKA_BENCH_FRAMES", 300);

void Frames(benchmark::State& state, bench::Game& g) {
    std::vector<double> samples = bench::TimeFrames(state, g);
    state.counters["cards"] = bench::Game::CardCount();
    state.counters["fighting"] = bench::Fighting();
    return bench::Report(state, samples, 1e6, state.range(1), "us");
}

void BM_FrameHeadless40(benchmark::State& state) {
    bench::Game g;
    if (!g.ok() || !bench::BuildEverydayTable(g, 40)) return state.SkipWithError(g.error().c_str());
    Frames(state, g);
}

void BM_FrameHeadless1000(benchmark::State& state) {
    bench::Game g;
    if (!g.ok() || !bench::BuildStressTable(g, 1000, 20)) return state.SkipWithError(g.error().c_str());
    Frames(state, g);
}

}  // namespace

// Args: cards, target in µs.
BENCHMARK(BM_FrameHeadless40)->Args({40, 50})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameHeadless1000)->Args({1000, 2000})->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
