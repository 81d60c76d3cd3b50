/*
 * Times level generation, frame-by-frame baking and par with a steady clock, and hands back the
 * raw samples for the callers to summarise. Inputs are numbered seeds, days and deals, so a later
 * run measures the same levels. Bookkeeping stays outside the timed spans. ParOfDeals works on the
 * lists that CatalogueLevels and GeneratedLevels build, and Median, Percentile and Largest reduce
 * the samples to single figures.
 */
#include "bench/generate/GenerateMeasures.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/prefs/MemoryStore.h"
#include "game/GeneratedModes.h"
#include "generate/LevelGenerator.h"
#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "solve/Par.h"

namespace nt::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Seconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

WholeRun GenerateSeeds(Difficulty difficulty, std::uint64_t seeds) {
    WholeRun run;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const auto start = Clock::now();
        LevelGenerator generator(seed, difficulty);
        // The largest possible budget lets one Step finish the level; holding the generator itself
        // keeps WorkDone readable afterwards.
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
            // WorkDone adds up over the generator's life, so one call's units are the difference
            // around it.
            const std::uint64_t before = generator.WorkDone();
            const auto start = Clock::now();
            done = generator.Step(budget);
            run.longestStepMs = std::max(run.longestStepMs, Milliseconds(Clock::now() - start));
            const std::uint64_t did = generator.WorkDone() - before;
            // Compared before subtracting because the units are unsigned: 1,900 done on a budget
            // of 2,000 counts as 0 instead of wrapping round, and 2,150 counts as 150.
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
    for (int day = 0; day < days; ++day, utc += 86400) {
        store.SetString(GeneratedModes::ModeKey, "endless");
        store.SetInt(GeneratedModes::EndlessKey, day + 1);
        // Built anew each day over the one shared store, after that day's keys are set. The clock
        // lambda holds utc by reference.
        GeneratedModes modes(
            store, [&utc] { return utc; }, [](std::string_view) {});
        modes.Restore();
        // The call that reports nothing left is timed too, so each day adds at least one sample.
        for (;;) {
            const auto start = Clock::now();
            const bool more = modes.Bake(Seconds, GeneratedModes::FrameShareSeconds);
            run.callMs.push_back(Milliseconds(Clock::now() - start));
            if (!more)
                break;
        }
        run.levels += 2;
    }
    return run;
}

std::vector<ParLevel> CatalogueLevels() {
    std::vector<ParLevel> levels;
    for (int i = 0; i < Level::Count(); ++i)
        levels.push_back(
            {"catalogue:" + std::to_string(i + 1), LevelGrading::SolutionRecords(Level::Get(i))});
    return levels;
}

std::vector<ParLevel> GeneratedLevels(std::uint64_t seeds) {
    std::vector<ParLevel> levels;
    for (int d = 0; d < DifficultyMethods::Count; ++d) {
        for (std::uint64_t seed = 0; seed < seeds; ++seed) {
            GeneratedLevel level = LevelGenerator::Generate(seed, static_cast<Difficulty>(d));
            // The letter is picked by the difficulty's number, so "EMH" must keep the enum's
            // order: d = 1 with seed 7 gives "seed:M:7".
            levels.push_back({std::string("seed:") + "EMH"[d] + ":" + std::to_string(seed),
                              std::move(level.SolutionRecords)});
        }
    }
    return levels;
}

ParRun ParOfDeals(const std::vector<ParLevel>& levels, std::uint32_t deals) {
    // The deals first, so the clock times par alone.
    std::vector<std::array<std::uint8_t, 9>> boards;
    for (std::uint32_t d = 0; d < deals; ++d) {
        // Seeding must come before the board is constructed, since construction deals from that
        // random state; each level then meets the same boards.
        Board::SeedRandom(d);
        const Board board;
        boards.push_back(BoardSerializer::ToBytes(board.Tiles));
    }
    ParRun run;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (std::uint32_t d = 0; d < deals; ++d) {
            const auto start = Clock::now();
            const std::optional<int> par =
                Par::Of(std::span<const std::uint8_t, 9>(boards[d]), levels[l].records);
            const double us = Milliseconds(Clock::now() - start) * 1000.0;
            run.mostPar = std::max(run.mostPar, par.value_or(0));
            run.us.push_back(us);
            if (us > run.worstUs) {
                run.worstUs = us;
                run.worstLevel = l;
                run.worstDeal = d;
                run.worstBoard = boards[d];
            }
        }
    }
    return run;
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    // Picks a sample without interpolating: 1,000 values at 0.9 give index 900, and four values at
    // 0.5 give index 2, the upper of the middle pair. The clamp below serves p = 1, where the
    // index equals the size. There must be at least one value.
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size()));
    return values[std::min(at, values.size() - 1)];
}

double Largest(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

}  // namespace nt::bench
