// What the generator makes over many seeds, and the catalogue graded as written and in its
// minimal form: the figures of docs/generator.md. Prints plain tables.
//   nt_bench_generate_survey [seeds]      (default 1000: seeds 0 .. seeds - 1 per difficulty)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "bench/generate/GenerateMeasures.h"
#include "generate/ConstraintText.h"
#include "generate/LevelGenerator.h"
#include "generate/LevelGrade.h"
#include "generate/Minimizer.h"
#include "levels/Level.h"

namespace nt {
namespace {

// Spearman's rank correlation, ties given their mean rank.
double Spearman(const std::vector<double>& x, const std::vector<double>& y) {
    // Sorts indices instead of the values, so each rank can be written back at its value's own
    // place in v and the two lists stay paired.
    const auto ranks = [](const std::vector<double>& v) {
        std::vector<std::size_t> order(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
        std::vector<double> r(v.size());
        for (std::size_t i = 0; i < order.size();) {
            // i to j spans a run of equal values, which the sort has put side by side; a value
            // without a tie is a run of one.
            std::size_t j = i;
            while (j + 1 < order.size() && v[order[j + 1]] == v[order[i]])
                ++j;
            // Positions count from 0 and ranks from 1: a tie at positions 1 and 2 gives both (1 +
            // 2) / 2 + 1 = 2.5, the mean of ranks 2 and 3.
            for (std::size_t k = i; k <= j; ++k)
                r[order[k]] = (static_cast<double>(i + j) / 2.0) + 1.0;
            i = j + 1;
        }
        return r;
    };
    const std::vector<double> rx = ranks(x);
    const std::vector<double> ry = ranks(y);
    const double n = static_cast<double>(x.size());
    double mx = 0, my = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += rx[i] / n;
        my += ry[i] / n;
    }
    // Pearson's correlation taken on the ranks, which holds with ties, unlike the shortcut formula
    // from squared rank differences.
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxy += (rx[i] - mx) * (ry[i] - my);
        sxx += (rx[i] - mx) * (rx[i] - mx);
        syy += (ry[i] - my) * (ry[i] - my);
    }
    // Each list needs at least two different values: a constant one has a sum of squares of 0, and
    // the quotient becomes 0 / 0.
    return sxy / std::sqrt(sxx * syy);
}

// Correlates the level number with both sets of points, so a figure near 1 means the points rise
// steadily through the catalogue.
void Catalogue() {
    std::vector<double> number, written, minimal;
    std::printf("catalogue: level, solutions, points as written, points minimal, minimal rules\n");
    for (int i = 0; i < Level::Count(); ++i) {
        const ConstraintList& rules = Level::Get(i);
        const std::vector<std::uint8_t> records = LevelGrading::SolutionRecords(rules);
        const LevelGrade asWritten = LevelGrading::Grade(rules, records);
        const ConstraintList least = Minimizer::Minimal(rules);
        // Graded against the records of the rules as written, which takes the reduced list to have
        // the same solutions and saves solving it again.
        const LevelGrade reduced = LevelGrading::Grade(least, records);
        number.push_back(i + 1);
        written.push_back(asWritten.Points);
        minimal.push_back(reduced.Points);
        // The reduced rules are printed just where they change the points, so a blank last column
        // does not mean that nothing could be removed. The formatted string is a temporary that
        // lives until printf returns.
        std::printf(
            "%2d %6u %2d %2d %s\n", i + 1, asWritten.SolutionCount, asWritten.Points,
            reduced.Points,
            asWritten.Points == reduced.Points ? "" : ConstraintText::Format(least).c_str());
    }
    std::printf("rank correlation with the level number: as written %.3f, minimal %.3f\n",
                Spearman(number, written), Spearman(number, minimal));
}

// Needs at least one seed, because the summary dereferences the smallest and largest samples and
// divides by the seed count.
void Generated(Difficulty difficulty, std::uint64_t seeds) {
    std::map<int, int> perPoints, perRules;
    std::vector<double> solutions, ms, candidates;
    std::set<std::string> distinct;
    for (std::uint64_t seed = 0; seed < seeds; ++seed) {
        const auto start = std::chrono::steady_clock::now();
        const GeneratedLevel level = LevelGenerator::Generate(seed, difficulty);
        // The clock is read before the tallies and the text formatting below, so they don't add to
        // the time.
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        ++perPoints[level.Grade.Points];
        ++perRules[level.Grade.RuleCount];
        solutions.push_back(level.Grade.SolutionCount);
        candidates.push_back(level.Candidates);
        // Levels are compared by their formatted rules, so two seeds that give the same text count
        // once.
        distinct.insert(ConstraintText::Format(level.Constraints));
    }
    std::printf(
        "%s: solutions %.0f - %.0f - %.0f; candidates mean %.2f most %.0f; distinct %zu of "
        "%llu; ms median %.2f p90 %.2f worst %.2f\n",
        std::string(DifficultyMethods::Name(difficulty)).c_str(),
        *std::min_element(solutions.begin(), solutions.end()), bench::Median(solutions),
        bench::Largest(solutions),
        std::accumulate(candidates.begin(), candidates.end(), 0.0) / static_cast<double>(seeds),
        bench::Largest(candidates), distinct.size(), static_cast<unsigned long long>(seeds),
        bench::Median(ms), bench::Percentile(ms, 0.9), bench::Largest(ms));
    std::printf("  rules:");
    // The map is ordered, so the counts print from the fewest rules up, and a rule count that
    // never occurred is left out.
    for (const auto& [rules, count] : perRules)
        std::printf(" %d: %d", rules, count);
    std::printf("\n  points:");
    for (const auto& [points, count] : perPoints)
        std::printf(" %d: %d", points, count);
    std::printf("\n");
}

}  // namespace
}  // namespace nt

int main(int argc, char** argv) {
    const std::uint64_t seeds = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1000;
    // The seed count has to be given before "generated" can be, as in "200 generated", which skips
    // the catalogue. Testing argc first keeps a missing second argument from being read.
    const bool catalogue = argc <= 2 || std::string(argv[2]) != "generated";
    if (catalogue)
        nt::Catalogue();
    for (const nt::Difficulty d :
         {nt::Difficulty::Easy, nt::Difficulty::Medium, nt::Difficulty::Hard})
        nt::Generated(d, seeds);
    return 0;
}
