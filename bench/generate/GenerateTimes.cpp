// The generation figures of docs/generator.md as a plain program, with no benchmark library, so
// that the same measurement runs natively and, built with emscripten (web.sh), under node:
// whole generations per difficulty over 1,000 seeds, the longest Step(2000), and the longest
// frame's share of the levels the game makes ahead; then par on dealt boards (alone with the
// argument "par").

#include <cstdio>
#include <string_view>

#include "bench/generate/GenerateMeasures.h"

namespace {

using namespace nt;

void PrintGeneration() {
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
}

void PrintPar(const char* what, const std::vector<bench::ParLevel>& levels, std::uint32_t deals) {
    const bench::ParRun run = bench::ParOfDeals(levels, deals);
    std::printf(
        "par, %s: %zu calls, median %.1f us, p99 %.1f us, worst %.1f us (%s deal %u), "
        "largest par %d\n",
        what, run.us.size(), bench::Median(run.us), bench::Percentile(run.us, 0.99), run.worstUs,
        levels[run.worstLevel].name.c_str(), run.worstDeal, run.mostPar);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) != "par")
        PrintGeneration();
    PrintPar("catalogue, 1000 deals each", bench::CatalogueLevels(), 1000);
    PrintPar("seeds 0-99 of each difficulty, 100 deals each", bench::GeneratedLevels(100), 100);
    return 0;
}
