/*
 * Runs level generation over many seeds or days and collects the timings and work counts that the
 * benchmarks report. Generation is timed either as one unlimited step per seed or as a series of
 * budgeted steps, and levels made ahead are timed per Bake call. Samples go into run structures,
 * which the statistics helpers at the end reduce to single figures.
 */
#include "bench/generate/GenerateMeasures.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/prefs/MemoryStore.h"
#include "game/GeneratedModes.h"
#include "generate/LevelGenerator.h"

namespace nt::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Reads the same steady clock as the timings. Its zero point is arbitrary, so only differences
// between two readings mean anything.
double Seconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

WholeRun GenerateSeeds(Difficulty difficulty, std::uint64_t seeds) {
    WholeRun run;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const auto start = Clock::now();
        LevelGenerator generator(seed, difficulty);
        // The largest possible budget lets one Step finish the level, so Result is read without a
        // loop. Construction is inside the timed span too.
        generator.Step(std::numeric_limits<std::uint64_t>::max());
        const GeneratedLevel& level = generator.Result();
        run.ms.push_back(Milliseconds(Clock::now() - start));
        run.solutions.push_back(level.Grade.SolutionCount);
        run.mostCandidates = std::max(run.mostCandidates, level.Candidates);
        run.units += generator.WorkDone();
    }
    return run;
}

SteppedRun StepSeeds(Difficulty difficulty, std::uint64_t budget, std::uint64_t seeds) {
    SteppedRun run;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        LevelGenerator generator(seed, difficulty);
        int calls = 0;
        bool done = false;
        while (!done) {
            const std::uint64_t before = generator.WorkDone();
            const auto start = Clock::now();
            done = generator.Step(budget);
            run.longestStepMs = std::max(run.longestStepMs, Milliseconds(Clock::now() - start));
            const std::uint64_t did = generator.WorkDone() - before;
            // The values are unsigned, so the test prevents wrapping: 2100 units on a budget of
            // 2000 give 100, and 1900 give 0.
            run.mostUnitsOverBudget =
                std::max(run.mostUnitsOverBudget, did > budget ? did - budget : 0);
            ++calls;
        }
        run.stepsPerLevel.push_back(calls);
    }
    return run;
}

BakedRun BakeDays(int days) {
    BakedRun run;
    MemoryStore store;
    // Days from 2025-01-01 on, so every weekday's difficulty comes round.
    std::int64_t utc = 20089LL * 86400 + 43200;
    // The clock starts at midday UTC and moves by whole days, staying far from a date change. The
    // lambda below holds utc by reference.
    for (int day = 0; day < days; ++day, utc += 86400) {
        store.SetString(GeneratedModes::ModeKey, "endless");
        store.SetInt(GeneratedModes::EndlessKey, day + 1);
        GeneratedModes modes(
            store, [&utc] { return utc; }, [](std::string_view) {});
        modes.Restore();
        for (;;) {
            const auto start = Clock::now();
            const bool more = modes.Bake(Seconds, GeneratedModes::FrameShareSeconds);
            // The last call, which reports nothing more to do, is recorded as a frame as well.
            run.callMs.push_back(Milliseconds(Clock::now() - start));
            if (!more)
                break;
        }
        run.levels += 2;
    }
    return run;
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

// Picks an actual sample without interpolating: of 1000 values, p = 0.9 takes sorted index 900,
// and p = 1 is held to 999. With four values the median is the upper middle one. The list must not
// be empty.
double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size()));
    return values[std::min(at, values.size() - 1)];
}

// Needs at least one value, since the end iterator of an empty list cannot be dereferenced.
double Largest(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

}  // namespace nt::bench
