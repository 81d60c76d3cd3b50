// Speed of level generation per difficulty: one whole generation per seed over a thousand
// seeds (median and worst), and the same levels built in frame-sized steps (the longest
// step). Counters are in milliseconds unless named otherwise.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"

namespace nt {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeeds = 1000;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Percentile90(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() * 9 / 10];
}

// Generate() for seeds 0..999 of one difficulty, each timed on its own.
void BM_GenerateThousandSeeds(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    std::vector<double> times;
    std::vector<double> solutions;
    std::uint32_t mostCandidates = 0;
    std::uint64_t units = 0;
    for (auto _ : state) {
        times.clear();
        solutions.clear();
        units = 0;
        for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
            const auto start = Clock::now();
            LevelGenerator generator(seed, difficulty);
            generator.Step(UINT64_MAX);
            const GeneratedLevel& level = generator.Result();
            times.push_back(Milliseconds(Clock::now() - start));
            solutions.push_back(level.Grade.SolutionCount);
            mostCandidates = std::max(mostCandidates, level.Candidates);
            units += generator.WorkDone();
        }
    }
    double total = 0;
    for (double t : times)
        total += t;
    state.counters["median_ms"] = Median(times);
    state.counters["p90_ms"] = Percentile90(times);
    state.counters["worst_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["ns_per_unit"] = total * 1e6 / static_cast<double>(units);
    state.counters["solutions_min"] = *std::min_element(solutions.begin(), solutions.end());
    state.counters["solutions_median"] = Median(solutions);
    state.counters["solutions_max"] = *std::max_element(solutions.begin(), solutions.end());
    state.counters["candidates_max"] = mostCandidates;
}
BENCHMARK(BM_GenerateThousandSeeds)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same seeds built by Step(budget) calls, as a game would spread them over frames: the
// longest single call and the most calls one level needed.
void BM_StepThousandSeeds(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    const auto budget = static_cast<std::uint64_t>(state.range(1));
    double longest = 0;
    std::uint64_t mostOver = 0;
    int mostSteps = 0;
    std::vector<double> steps;
    for (auto _ : state) {
        steps.clear();
        for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
            LevelGenerator generator(seed, difficulty);
            int calls = 0;
            bool done = false;
            while (!done) {
                const std::uint64_t before = generator.WorkDone();
                const auto start = Clock::now();
                done = generator.Step(budget);
                longest = std::max(longest, Milliseconds(Clock::now() - start));
                const std::uint64_t did = generator.WorkDone() - before;
                mostOver = std::max(mostOver, did > budget ? did - budget : 0);
                ++calls;
            }
            mostSteps = std::max(mostSteps, calls);
            steps.push_back(calls);
        }
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["most_units_over_budget"] = static_cast<double>(mostOver);
    state.counters["steps_median"] = Median(steps);
    state.counters["steps_max"] = mostSteps;
}
BENCHMARK(BM_StepThousandSeeds)
    ->ArgsProduct({{0, 1, 2}, {2000, 20000}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
