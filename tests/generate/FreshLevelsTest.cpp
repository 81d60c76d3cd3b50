// Generated levels a designer would sign: no rule and no listed animal that changes nothing,
// checked by counting the solutions with each one dropped, over the daily puzzles of 2027 and
// 2028 (also none repeating one of the 365 days before it), the first endless levels (none
// repeating an earlier one) and a sample of seeds per difficulty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generate/ConstraintText.h"
#include "generate/FreshLevels.h"
#include "generate/LevelGenerator.h"
#include "generate/Minimizer.h"
#include "levels/Level.h"
#include "solve/Solver.h"
#include "tests/support/Sweep.h"

namespace nt {
namespace {

using D = Difficulty;

// Solutions of `rules`, counted no further than `most` + 1.
std::uint32_t CountUpTo(const ConstraintList& rules, std::uint32_t most) {
    std::uint32_t count = 0;
    for (auto it = Solver::GetSolutions(rules).begin();
         it != Solver::SolutionIterator{} && count <= most; ++it)
        ++count;
    return count;
}

std::unique_ptr<Constraint> Rule(ConstraintType type, std::vector<Animal> from,
                                 std::vector<Animal> to) {
    if (type == ConstraintType::PathExists)
        return std::make_unique<PathExists>(std::move(from), std::move(to));
    return std::make_unique<PathNotExists>(std::move(from), std::move(to));
}

// Every level that differs from `rules` by one rule, or by one animal of a list of two or
// more, with what was dropped.
std::vector<std::pair<std::string, ConstraintList>> OneDropped(const ConstraintList& rules) {
    std::vector<std::pair<std::string, ConstraintList>> levels;
    const auto copyBut = [&](std::size_t skip, std::unique_ptr<Constraint> instead) {
        ConstraintList copy;
        for (std::size_t r = 0; r < rules.size(); ++r) {
            if (r != skip)
                copy.push_back(Rule(rules[r]->Type, rules[r]->From, rules[r]->To));
            else if (instead)
                copy.push_back(std::move(instead));
        }
        return copy;
    };
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const Constraint& rule = *rules[r];
        levels.emplace_back("rule " + std::to_string(r), copyBut(r, nullptr));
        for (bool from : {true, false}) {
            const std::vector<Animal>& side = from ? rule.From : rule.To;
            for (std::size_t a = 0; side.size() > 1 && a < side.size(); ++a) {
                std::vector<Animal> left = side;
                left.erase(left.begin() + static_cast<std::ptrdiff_t>(a));
                levels.emplace_back(
                    std::string(ItemMethods::Name(side[a])) + " of rule " + std::to_string(r),
                    copyBut(r, Rule(rule.Type, from ? left : rule.From, from ? rule.To : left)));
            }
        }
    }
    return levels;
}

// Fails for each rule or animal of `level` whose drop leaves the solution count as it is.
void ExpectMinimal(const GeneratedLevel& level, const std::string& name) {
    const std::uint32_t count = level.Grade.SolutionCount;
    ASSERT_EQ(CountUpTo(level.Constraints, count), count) << name;
    for (const auto& [dropped, rules] : OneDropped(level.Constraints)) {
        EXPECT_GT(CountUpTo(rules, count), count)
            << name << ": " << ConstraintText::Format(level.Constraints) << " keeps its " << count
            << " solutions without " << dropped;
    }
}

// What the player reads, whatever the order of the rules and of each list.
std::string Reading(const ConstraintList& rules) {
    std::vector<std::string> texts;
    for (const auto& rule : rules) {
        std::vector<Animal> from = rule->From;
        std::vector<Animal> to = rule->To;
        std::sort(from.begin(), from.end());
        std::sort(to.begin(), to.end());
        texts.push_back(ConstraintText::Format(*Rule(rule->Type, from, to)));
    }
    std::sort(texts.begin(), texts.end());
    std::string all;
    for (const std::string& text : texts)
        all += text + "; ";
    return all;
}

TEST(Minimizer, TakesOutWhatTheOtherRulesAlreadySay) {
    struct Case {
        const char* name;
        ConstraintList rules;
        const char* minimal;
    };
    std::vector<Case> cases;
    // The second follows from the third: Rooster and Dog are both joined to Elephant.
    cases.push_back(
        {"implied rule", {}, "E: Penguin -> Butterfly; E: Rooster, Dog, Frog -> Elephant, Pig"});
    cases.back().rules.push_back(std::make_unique<PathExists>(Animal::Penguin, Animal::Butterfly));
    cases.back().rules.push_back(std::make_unique<PathExists>(Animal::Rooster, Animal::Dog));
    cases.back().rules.push_back(std::make_unique<PathExists>(
        std::vector<Animal>{Animal::Rooster, Animal::Dog, Animal::Frog},
        std::vector<Animal>{Animal::Elephant, Animal::Pig}));
    // Cat joined to Dog: keeping either from Frog keeps the other; the first listed goes.
    cases.push_back({"implied animal", {}, "E: Cat -> Dog; N: Cat -> Frog"});
    cases.back().rules.push_back(std::make_unique<PathExists>(Animal::Cat, Animal::Dog));
    cases.back().rules.push_back(std::make_unique<PathNotExists>(
        std::vector<Animal>{Animal::Dog, Animal::Cat}, std::vector<Animal>{Animal::Frog}));
    // Nothing to take out.
    cases.push_back({"already minimal", {}, "E: Cat -> Dog"});
    cases.back().rules.push_back(std::make_unique<PathExists>(Animal::Cat, Animal::Dog));
    for (const Case& c : cases)
        EXPECT_EQ(ConstraintText::Format(Minimizer::Minimal(c.rules)), c.minimal) << c.name;
}

TEST(Minimizer, TheCataloguesMinimalFormsKeepTheirSolutions) {
    // A sampled run takes every fourth level, the first included.
    const int every = test::SweepCount(1, 4);
    for (int i = 0; i < Level::Count(); i += every) {
        const ConstraintList minimal = Minimizer::Minimal(Level::Get(i));
        EXPECT_EQ(LevelGrading::SolutionRecords(minimal),
                  LevelGrading::SolutionRecords(Level::Get(i)))
            << "level " << i + 1;
        GeneratedLevel level;
        level.Constraints = Minimizer::Copy(minimal);
        level.Grade = LevelGrading::Grade(minimal, LevelGrading::SolutionRecords(minimal));
        ExpectMinimal(level, "level " + std::to_string(i + 1));
    }
}

// The dailies of 2027 and 2028, one difficulty at a time: only the same difficulty can repeat
// a level, since a level's grade fixes its band.
class DailiesOf2027And2028 : public testing::TestWithParam<Difficulty> {};

TEST_P(DailiesOf2027And2028, AreMinimalAndNoneRepeatsOneOfTheYearBefore) {
    // A sampled run takes one day in fifteen of the difficulty.
    const int every = test::SweepCount(1, 15);
    std::vector<std::pair<std::int64_t, std::string>> earlier;
    int taken = 0;
    for (std::int64_t day = DailyPuzzle::DayNumber({2027, 1, 1});
         day < DailyPuzzle::DayNumber({2029, 1, 1}); ++day) {
        const CivilDate date = DailyPuzzle::DateOfDay(day);
        if (FreshLevels::DailyDifficulty(date) != GetParam() || taken++ % every != 0)
            continue;
        const std::string name = DailyPuzzle::IsoDate(date);
        const GeneratedLevel level =
            LevelGenerator::Generate(FreshLevels::DailySeed(date), GetParam());
        ExpectMinimal(level, name);
        const std::string reading = Reading(level.Constraints);
        for (const auto& [before, text] : earlier) {
            if (day - before <= FreshLevels::DailyWindow) {
                EXPECT_NE(text, reading)
                    << name << " repeats " << DailyPuzzle::IsoDate(DailyPuzzle::DateOfDay(before));
            }
        }
        earlier.emplace_back(day, reading);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, DailiesOf2027And2028,
                         testing::Values(D::Easy, D::Medium, D::Hard),
                         [](const testing::TestParamInfo<Difficulty>& param) {
                             return std::string(DifficultyMethods::Name(param.param));
                         });

// The first endless levels: minimal, and none repeats an earlier one.
TEST(FreshLevels, TheFirstEndlessLevelsAreMinimalAndAllDifferent) {
    const int levels = test::SweepCount(150, 15);
    std::map<std::string, int> seen;
    for (int n = 1; n <= levels; ++n) {
        const GeneratedLevel level = LevelGenerator::Generate(FreshLevels::EndlessSeed(n),
                                                              FreshLevels::EndlessDifficulty(n));
        ExpectMinimal(level, "endless " + std::to_string(n));
        const auto [at, fresh] = seen.emplace(Reading(level.Constraints), n);
        EXPECT_TRUE(fresh) << "endless " << n << " repeats endless " << at->second;
    }
}

// Seeds of each difficulty away from the ones above.
class MinimalSeeds : public testing::TestWithParam<Difficulty> {};

TEST_P(MinimalSeeds, NoRuleOrAnimalChangesNothing) {
    const int seeds = test::SweepCount(100, 8);
    for (int i = 0; i < seeds; ++i) {
        const std::uint64_t seed = 5000 + static_cast<std::uint64_t>(i) * 7919;
        ExpectMinimal(LevelGenerator::Generate(seed, GetParam()), "seed " + std::to_string(seed));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, MinimalSeeds,
                         testing::Values(D::Easy, D::Medium, D::Hard),
                         [](const testing::TestParamInfo<Difficulty>& param) {
                             return std::string(DifficultyMethods::Name(param.param));
                         });

// The redraw table says which first draws repeat: each listed day's first draw does repeat
// a day of the year before it, and a listed endless number's an earlier level.
TEST(FreshLevels, TheRedrawTableIsInOrderAndLeavesTheFirstDrawsAlone) {
    const std::int64_t since = DailyPuzzle::DayNumber(FreshLevels::FirstDaily);
    const std::int64_t until = DailyPuzzle::DayNumber(FreshLevels::LastDaily);
    std::int64_t previous = since - 1;
    for (const Redraw& r : FreshLevels::DailyRedraws()) {
        EXPECT_GT(r.Key, previous);
        EXPECT_LE(r.Key, until);
        EXPECT_GE(r.Draw, 1);
        previous = r.Key;
        const CivilDate date = DailyPuzzle::DateOfDay(r.Key);
        EXPECT_EQ(FreshLevels::DailySeed(date), FreshLevels::DailyDrawSeed(date, r.Draw));
    }
    previous = 0;
    for (const Redraw& r : FreshLevels::EndlessRedraws()) {
        EXPECT_GT(r.Key, previous);
        EXPECT_LE(r.Key, FreshLevels::EndlessFreshLevels);
        previous = r.Key;
    }
    // Days and numbers not listed take their first draw: the day's own seed, the number.
    EXPECT_EQ(FreshLevels::DailySeed({2026, 12, 31}), DailyPuzzle::Seed({2026, 12, 31}));
    EXPECT_EQ(FreshLevels::DailySeed({2077, 6, 1}), DailyPuzzle::Seed({2077, 6, 1}));
    EXPECT_EQ(FreshLevels::EndlessSeed(1), 1u);
    EXPECT_EQ(FreshLevels::EndlessSeed(FreshLevels::EndlessFreshLevels + 7),
              static_cast<std::uint64_t>(FreshLevels::EndlessFreshLevels + 7));
}

}  // namespace
}  // namespace nt
