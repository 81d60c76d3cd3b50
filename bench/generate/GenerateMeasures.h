#pragma once
// The measurements of level generation that the benchmarks and the plain program (the one also
// built for the browser) share: whole generations over many seeds, the same levels in
// frame-sized steps, the game's own per-frame work on the levels it makes ahead, and par on
// dealt boards.

#include <array>
#include <cstdint>
#include <string>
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

// A level to measure par on: its name as the levels tool takes it and its solution records.
struct ParLevel {
    std::string name;
    std::vector<std::uint8_t> records;
};
// The 48 catalogue levels, and seeds 0 .. seeds - 1 of each difficulty.
std::vector<ParLevel> CatalogueLevels();
std::vector<ParLevel> GeneratedLevels(std::uint64_t seeds);

// Par of the boards the game deals after Board::SeedRandom(d), d = 0 .. deals - 1, on each
// level: every call's time in microseconds, the largest par, and the slowest call's level,
// deal and board.
struct ParRun {
    std::vector<double> us;
    int mostPar = 0;
    double worstUs = 0;
    std::size_t worstLevel = 0;
    std::uint32_t worstDeal = 0;
    std::array<std::uint8_t, 9> worstBoard{};
};
ParRun ParOfDeals(const std::vector<ParLevel>& levels, std::uint32_t deals);

double Median(std::vector<double> values);
// The value below which a share `p` (0..1) of the values lie.
double Percentile(std::vector<double> values, double p);
double Largest(const std::vector<double>& values);

}  // namespace nt::bench
