// Speed of level generation per difficulty: one whole generation per seed over a thousand
// seeds (median and worst), the same levels built in frame-sized steps (the longest step), and
// the game's own per-frame share of the levels it makes ahead (the longest frame). Counters are
// in milliseconds unless named otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "bench/generate/GenerateMeasures.h"
#include "generate/ShareCode.h"

namespace nt {
namespace {

constexpr std::uint64_t kSeeds = 1000;

// Generate() for seeds 0..999 of one difficulty, each timed on its own.
void BM_GenerateThousandSeeds(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    bench::WholeRun run;
    for (auto _ : state)
        run = bench::GenerateSeeds(difficulty, kSeeds);
    const double total = std::accumulate(run.ms.begin(), run.ms.end(), 0.0);
    state.counters["median_ms"] = bench::Median(run.ms);
    state.counters["p90_ms"] = bench::Percentile(run.ms, 0.9);
    state.counters["worst_ms"] = bench::Largest(run.ms);
    state.counters["ns_per_unit"] = total * 1e6 / static_cast<double>(run.units);
    state.counters["solutions_min"] = *std::min_element(run.solutions.begin(), run.solutions.end());
    state.counters["solutions_median"] = bench::Median(run.solutions);
    state.counters["solutions_max"] = bench::Largest(run.solutions);
    state.counters["candidates_max"] = run.mostCandidates;
}
BENCHMARK(BM_GenerateThousandSeeds)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same seeds built by Step(budget) calls, as a game would spread them over frames: the
// longest single call and the most calls one level needed.
void BM_StepThousandSeeds(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    const auto budget = static_cast<std::uint64_t>(state.range(1));
    bench::SteppedRun run;
    for (auto _ : state)
        run = bench::StepSeeds(difficulty, budget, kSeeds);
    state.counters["longest_step_ms"] = run.longestStepMs;
    state.counters["most_units_over_budget"] = static_cast<double>(run.mostUnitsOverBudget);
    state.counters["steps_median"] = bench::Median(run.stepsPerLevel);
    state.counters["steps_max"] = bench::Largest(run.stepsPerLevel);
}
BENCHMARK(BM_StepThousandSeeds)
    ->ArgsProduct({{0, 1, 2}, {2000, 20000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// What a frame of the game spends on the levels made ahead (GeneratedModes::Bake at its frame
// share): over 500 days, the next endless level and the day's puzzle, made frame by frame.
void BM_BakeFrames(benchmark::State& state) {
    bench::BakedRun run;
    for (auto _ : state)
        run = bench::BakeDays(500);
    state.counters["levels"] = run.levels;
    state.counters["frames"] = static_cast<double>(run.callMs.size());
    state.counters["frame_median_ms"] = bench::Median(run.callMs);
    state.counters["frame_p99_ms"] = bench::Percentile(run.callMs, 0.99);
    state.counters["frame_worst_ms"] = bench::Largest(run.callMs);
    state.counters["frames_over_2ms"] = static_cast<double>(
        std::count_if(run.callMs.begin(), run.callMs.end(), [](double ms) { return ms > 2.0; }));
}
BENCHMARK(BM_BakeFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ShareCodeRoundTrip(benchmark::State& state) {
    std::uint64_t seed = 0x0123456789ABCDEFull;
    for (auto _ : state) {
        const DecodedShareCode decoded =
            ShareCode::Decode(ShareCode::Encode(seed, Difficulty::Hard));
        benchmark::DoNotOptimize(decoded.Seed);
        ++seed;
    }
}
BENCHMARK(BM_ShareCodeRoundTrip);

}  // namespace
}  // namespace nt

BENCHMARK_MAIN();
