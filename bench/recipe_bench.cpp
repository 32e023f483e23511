// The recipe test a stack runs on every change, for a 10-card stack against the real tables: the
// three recipe searches in the order a stack asks them.
#include "BenchGame.hpp"
#include "platform/Scene.hpp"
#include "data/DataSetup.hpp"

namespace {

void BM_RecipeTest(benchmark::State& state, std::vector<int> ids) {
    lk::Engine engine;
    std::vector<std::string> errors;
    if (!SetupData(engine.scene(), std::string(LINGKA_SOURCE_ASSETS) + "/data", errors))
        return state.SkipWithError(errors.empty() ? "no tables" : errors.front().c_str());
    auto* dm = DataManager::Instance();
    std::string top = std::to_string(ids.front());
    std::vector<double> samples;
    int matched = 0;
    for (auto _ : state) {
        auto t0 = bench::Clock::now();
        const void* row = dm->GetIsCompose3(ids);
        if (!row) row = dm->GetIsCompose(ids);
        if (!row) row = dm->GetIsSpecial(top, ids);
        benchmark::DoNotOptimize(row);
        double s = bench::Since(t0);
        matched += row != nullptr;
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    state.counters["matched"] = matched > 0;
    bench::Report(state, samples, 1e6, 20, "us");
}

}  // namespace

// Ten cards no row takes (every row of the three tables is tried), and ten that a crafting row takes.
BENCHMARK_CAPTURE(BM_RecipeTest, no_match, {2001, 2002, 2003, 2004, 2005, 2006, 30101, 30102, 2001, 2002})
    ->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RecipeTest, craft, {10102, 30311, 2001, 2002, 2003, 2004, 2005, 2006, 30101, 30102})
    ->Iterations(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
