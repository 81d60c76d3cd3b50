#pragma once
// The measurements of level generation that the benchmark and the plain program (the one also
// built for the browser) share: whole generations over many seeds, the same levels in
// frame-sized steps, and the game's own per-frame work on the levels it makes ahead.

#include <cstdint>
#include <vector>

#include "generate/Difficulty.h"

namespace nt::bench {

// Generate() for each seed of 0 .. seeds - 1, timed one by one.
struct WholeRun {
    std::vector<double> ms;
    std::vector<double> solutions;
    std::uint32_t mostCandidates = 0;
    std::uint64_t units = 0;
};
WholeRun GenerateSeeds(Difficulty difficulty, std::uint64_t seeds);

// The same levels built by Step(budget) calls, as a frame would build them.
struct SteppedRun {
    double longestStepMs = 0;
    std::uint64_t mostUnitsOverBudget = 0;
    std::vector<double> stepsPerLevel;
};
SteppedRun StepSeeds(Difficulty difficulty, std::uint64_t budget, std::uint64_t seeds);

// GeneratedModes::Bake as every frame of the game calls it (GeneratedModes::FrameShareSeconds),
// over `days` days of an endless run: each day the endless level in progress is made at once,
// then frames make the next one and the day's puzzle. Every call's time, in ms.
struct BakedRun {
    std::vector<double> callMs;
    int levels = 0;
};
BakedRun BakeDays(int days);

double Median(std::vector<double> values);
// The value below which a share `p` (0..1) of the values lie.
double Percentile(std::vector<double> values, double p);
double Largest(const std::vector<double>& values);

}  // namespace nt::bench
