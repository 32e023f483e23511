// The save write after a drop (refresh every card's and pack's record, the text form, the store
// commit) on a file store, beside the raw cost of storing the same text in one transaction.
#include "BenchGame.hpp"
#include "data/SaveText.hpp"

namespace {

const int kWrites = bench::Count("LINGKA_BENCH_WRITES", 200);

/// The table of `cards` cards on a store file of its own; false with the reason in state.
bool Table(benchmark::State& state, bench::Game& g, const bench::TempDir& dir, int cards) {
    if (dir.path.empty() || !lk::KeyValueStore::Get().Open(dir.path + "/lingka.db")) {
        state.SkipWithError("no store file");
        return false;
    }
    if (!g.ok() || !(cards <= 40 ? bench::BuildEverydayTable(g, cards) : bench::BuildStressTable(g, cards, 0))) {
        state.SkipWithError(g.error().c_str());
        return false;
    }
    return true;
}

// Each write is followed by the raw store of the very text it wrote, on the same store: both see the
// same file and the same checkpoints, so their medians compare like with like.
void BM_SaveWrite(benchmark::State& state) {
    bench::TempDir dir;
    bench::Game g;
    if (!Table(state, g, dir, static_cast<int>(state.range(0)))) return;
    auto* dm = DataManager::Instance();
    auto& store = lk::KeyValueStore::Get();
    std::vector<double> samples, raw;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        dm->SaveUserData();
        double s = bench::Since(t0);
        state.SetIterationTime(s);
        samples.push_back(s);
        state.PauseTiming();
        const std::string text = store.GetString("localUser");
        t0 = bench::Clock::now();
        store.SetString("localUser", text);
        raw.push_back(bench::Since(t0));
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(store.GetString("localUser").size());
    state.counters["cards"] = bench::Game::CardCount();
    state.counters["raw"] = bench::Median(raw) * 1e3;
    bench::Report(state, samples, 1e3, static_cast<double>(state.range(1)) / 10, "ms");
    store.Close();
}

/// The parts of a write on their own: the records refreshed from the table, then the text form.
void BM_SaveParts(benchmark::State& state) {
    bench::TempDir dir;
    bench::Game g;
    if (!Table(state, g, dir, static_cast<int>(state.range(0)))) return;
    auto* dm = DataManager::Instance();
    auto* em = EntityManager::GetInstance();
    std::vector<double> refresh, text;
    size_t bytes = 0;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        for (BasicEntity* card : em->Cards()) card->SetbasicEntityInfo();
        refresh.push_back(bench::Since(t0));
        t0 = bench::Clock::now();
        bytes += SaveText::Write(dm->userData).size();
        text.push_back(bench::Since(t0));
        state.SetIterationTime(refresh.back() + text.back());
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["refresh"] = bench::Median(refresh) * 1e3;
    bench::Report(state, text, 1e3, 0, "ms");
    lk::KeyValueStore::Get().Close();
}

}  // namespace

// Args: cards, target in tenths of a ms (the raw store has no target of its own).
BENCHMARK(BM_SaveWrite)->Args({40, 5})->Args({1000, 100})->Iterations(kWrites)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveParts)->Args({40, 0})->Args({1000, 0})->Iterations(kWrites)->UseManualTime()->Unit(benchmark::kMillisecond);
