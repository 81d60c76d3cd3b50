// Speed of par: the fewest moves from a dealt board to any solution of its level. The sweeps
// time every one of many deals of every catalogue level and of generated levels of each
// difficulty, one call at a time, and report the median and the worst call with the level and
// deal it came from; the last benchmark repeats the worst deal found, for a steady figure.
// Counters are in microseconds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/generate/GenerateMeasures.h"
#include "solve/Par.h"

namespace nt {
namespace {

// The slowest call of the sweeps so far.
struct Worst {
    double us = 0;
    std::string level;
    std::uint32_t deal = 0;
    std::array<std::uint8_t, 9> board{};
    std::vector<std::uint8_t> records;
};

Worst& WorstSeen() {
    static Worst worst;
    return worst;
}

void Sweep(benchmark::State& state, const std::vector<bench::ParLevel>& levels,
           std::uint32_t deals) {
    bench::ParRun run;
    for (auto _ : state)
        run = bench::ParOfDeals(levels, deals);
    state.counters["calls"] = static_cast<double>(run.us.size());
    state.counters["median_us"] = bench::Median(run.us);
    state.counters["p99_us"] = bench::Percentile(run.us, 0.99);
    state.counters["worst_us"] = run.worstUs;
    state.counters["most_par"] = run.mostPar;
    const bench::ParLevel& level = levels[run.worstLevel];
    state.SetLabel("worst: " + level.name + " deal " + std::to_string(run.worstDeal));
    if (run.worstUs > WorstSeen().us)
        WorstSeen() = {run.worstUs, level.name, run.worstDeal, run.worstBoard, level.records};
}

// 1,000 deals of each of the 48 catalogue levels.
void BM_ParCatalogue(benchmark::State& state) {
    static const std::vector<bench::ParLevel> levels = bench::CatalogueLevels();
    Sweep(state, levels, 1000);
}
BENCHMARK(BM_ParCatalogue)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100 deals of each of 300 generated levels, seeds 0..99 of each difficulty.
void BM_ParGenerated(benchmark::State& state) {
    static const std::vector<bench::ParLevel> levels = bench::GeneratedLevels(100);
    Sweep(state, levels, 100);
}
BENCHMARK(BM_ParGenerated)->Iterations(1)->Unit(benchmark::kMillisecond);

// The worst deal of the sweeps above, again and again.
void BM_ParWorstDeal(benchmark::State& state) {
    const Worst& worst = WorstSeen();
    if (worst.records.empty()) {
        state.SkipWithError("run the sweeps first");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Par::Of(std::span<const std::uint8_t, 9>(worst.board), worst.records));
    state.SetLabel(worst.level + " deal " + std::to_string(worst.deal) + ", " +
                   std::to_string(worst.records.size() / 9) + " solutions");
}
BENCHMARK(BM_ParWorstDeal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nt

BENCHMARK_MAIN();
