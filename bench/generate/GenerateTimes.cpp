// The generation figures of docs/generator.md as a plain program, with no benchmark library, so
// that the same measurement runs natively and, built with emscripten (web.sh), under node:
// whole generations per difficulty over 1,000 seeds, the longest Step(2000), and the longest
// frame's share of the levels the game makes ahead.

#include <cstdio>

#include "bench/generate/GenerateMeasures.h"

int main() {
    using namespace nt;
    constexpr std::uint64_t seeds = 1000;
    std::printf("%-8s %10s %10s %10s %16s\n", "tier", "median_ms", "p90_ms", "worst_ms",
                "step2000_max_ms");
    for (int tier = 0; tier < DifficultyMethods::Count; ++tier) {
        const auto difficulty = static_cast<Difficulty>(tier);
        const bench::WholeRun whole = bench::GenerateSeeds(difficulty, seeds);
        const bench::SteppedRun stepped = bench::StepSeeds(difficulty, 2000, seeds);
        std::printf("%-8s %10.2f %10.2f %10.2f %16.3f\n",
                    DifficultyMethods::Name(difficulty).data(), bench::Median(whole.ms),
                    bench::Percentile(whole.ms, 0.9), bench::Largest(whole.ms),
                    stepped.longestStepMs);
    }
    const bench::BakedRun baked = bench::BakeDays(300);
    std::printf("frames making %d levels ahead: %zu, median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
                baked.levels, baked.callMs.size(), bench::Median(baked.callMs),
                bench::Percentile(baked.callMs, 0.99), bench::Largest(baked.callMs));
    return 0;
}
