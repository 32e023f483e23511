// One game year of a 40-card table, headless, in wall time: 120 s of game time at 1/60 s a frame,
// the crafting stacks working, the clock ticking, the year end reached. LINGKA_BENCH_FRAMES runs
// that many frames instead (for a profiler: a short part of the year, or more than one).
#include <nlohmann/json.hpp>

#include "BenchGame.hpp"

namespace {

constexpr int kYear = 9;          // a year of 120 s in the real tables
constexpr int kYearSeconds = 120;

/// The everyday table saved and continued at the start of a year of kYearSeconds.
std::unique_ptr<bench::Game> YearTable() {
    auto& store = lk::KeyValueStore::Get();
    store.Open(":memory:");
    {
        bench::Game g;
        if (!g.ok() || !bench::BuildEverydayTable(g, 40)) return nullptr;
        DataManager::Instance()->SaveUserData();
    }
    auto user = nlohmann::json::parse(store.GetString("localUser"), nullptr, false);
    if (user.is_discarded()) return nullptr;
    user["year"] = kYear;
    user["yearTime"] = user["nowYearAllTime"] = kYearSeconds;
    store.SetString("localUser", user.dump());
    auto g = std::make_unique<bench::Game>();
    if (!g->ok() || !g->driver().Continue()) return nullptr;
    g->driver().Seconds(1.5f);  // the loading bar
    return g;
}

void BM_SimulatedYear(benchmark::State& state) {
    const int kFrames = bench::Count("LINGKA_BENCH_FRAMES", kYearSeconds * 60);
    std::vector<double> samples, frames;
    int cards = 0, years = 0;
    for (auto _ : state) {
        auto g = YearTable();
        if (!g) return state.SkipWithError("no table");
        int startYear = DataManager::Instance()->userData.year;
        frames.clear();
        auto t0 = bench::Clock::now();
        for (int i = 0; i < kFrames; ++i) {
            auto f0 = bench::Clock::now();
            g->Frame();
            frames.push_back(bench::Since(f0));
        }
        double s = bench::Since(t0);
        state.SetIterationTime(s);
        samples.push_back(s);
        cards = bench::Game::CardCount();
        years = DataManager::Instance()->userData.year - startYear;
    }
    state.counters["cards"] = cards;
    state.counters["yearsPassed"] = years;
    // How the year's time is spread: a typical frame, and the dearest ones.
    state.counters["frameMedianUs"] = bench::Median(frames) * 1e6;
    std::sort(frames.begin(), frames.end());
    state.counters["frameP99Us"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100] * 1e6;
    double top = 0;
    for (size_t i = frames.size() * 99 / 100; i < frames.size(); ++i) top += frames[i];
    state.counters["slowest1pcShare"] = samples.empty() || samples.back() <= 0 ? 0 : top / samples.back();
    bench::Report(state, samples, 1, 0.25, "s");
}

}  // namespace

BENCHMARK(BM_SimulatedYear)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
