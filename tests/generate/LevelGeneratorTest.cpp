// The level generator: golden levels per seed and difficulty, the same level however the work
// is split, and over many seeds levels that are solvable, graded in band, written in the
// catalogue's style and shipped with exactly the solver's solutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "generate/ConstraintText.h"
#include "generate/LevelGenerator.h"
#include "tests/support/Sweep.h"

namespace nt {
namespace {

using D = Difficulty;

// The first two fields go into the generator and the other three must come back out of it. The
// rules are held as text, so a failed row prints something readable.
struct GoldenLevel {
    // The table reaches from 0 to 18446744073709551615, the largest 64-bit value, so both ends of
    // the seed range are pinned.
    std::uint64_t seed;
    Difficulty difficulty;
    std::uint32_t solutions;
    int points;
    std::string constraints;
};

// Changing the generator changes the level behind every share code and daily seed: only
// update this table on purpose, together with ShareCode::Generation and the redraw table. Seed
// 0 at Medium shows a rule that follows from a later one taken out: "E: Rooster -> Dog" was
// said again by "E: Rooster, Dog, Frog -> Elephant, Pig".
const GoldenLevel kGolden[] = {
    {0u, D::Easy, 12651, 4, "E: Penguin -> Butterfly, Fish"},
    {0u, D::Medium, 42, 17, "E: Penguin -> Butterfly; E: Rooster, Dog, Frog -> Elephant, Pig"},
    {0u, D::Hard, 95, 23,
     "N: Rooster -> Butterfly, Elephant, Mouse; E: Dog -> Mouse, Pig, Rabbit; N: Penguin -> "
     "Rooster, Fish, Cat, Mouse, Butterfly; E: Frog -> Butterfly; N: Cat -> Elephant"},
    {1u, D::Easy, 4888, 5, "E: Penguin, Cat -> Rabbit"},
    {1u, D::Medium, 384, 20,
     "N: Frog, Rooster, Penguin -> Bird, Elephant; E: Rooster, Dog -> Rabbit; N: Cat -> Fish, "
     "Penguin, Pig; E: Frog -> Butterfly"},
    {1u, D::Hard, 1, 24,
     "E: Rooster -> Bird; E: Frog -> Elephant, Rabbit; E: Cat -> Penguin, Butterfly"},
    {2u, D::Easy, 1133, 12, "E: Frog -> Pig, Dog, Butterfly; N: Cat -> Penguin, Elephant, Dog"},
    {2u, D::Medium, 80, 20,
     "N: Frog -> Rabbit, Elephant, Rooster, Fish; E: Rooster -> Mouse; E: Dog -> Pig, Butterfly; "
     "N: Rooster -> Elephant, Pig"},
    {2u, D::Hard, 22, 24,
     "N: Frog -> Rabbit, Elephant, Rooster, Fish; E: Rooster -> Mouse; E: Dog, Frog -> Butterfly, "
     "Pig; E: Cat -> Bird"},
    {42u, D::Easy, 14152, 3, "E: Frog -> Fish"},
    {42u, D::Medium, 33, 17,
     "E: Frog -> Fish, Butterfly; E: Rooster -> Penguin; N: Penguin, Dog -> Fish"},
    {42u, D::Hard, 106, 24,
     "E: Penguin -> Fish; E: Cat -> Mouse; N: Dog, Cat -> Frog, Pig, Penguin; E: Rooster -> "
     "Rabbit, Elephant; N: Penguin -> Bird, Elephant, Butterfly"},
    {2024u, D::Easy, 27629, 5, "N: Rooster, Frog -> Butterfly; E: Frog -> Mouse"},
    {2024u, D::Medium, 128, 21,
     "N: Dog, Penguin -> Pig, Fish, Bird; E: Frog -> Mouse; E: Rooster, Penguin -> Elephant, "
     "Rabbit; N: Rooster -> Cat, Dog"},
    {2024u, D::Hard, 8, 23,
     "N: Penguin -> Fish; E: Cat -> Bird, Elephant, Butterfly, Pig; E: Frog -> Rooster, Mouse"},
    {18446744073709551615u, D::Easy, 2683, 9, "E: Dog -> Cat, Bird; E: Penguin -> Fish"},
    {18446744073709551615u, D::Medium, 337, 19,
     "E: Dog -> Bird, Cat; N: Dog -> Penguin; E: Frog -> Rooster; N: Cat, Frog -> Butterfly, "
     "Rabbit, Elephant, Fish"},
    {18446744073709551615u, D::Hard, 8, 24,
     "E: Frog -> Mouse; N: Dog -> Pig; E: Cat -> Fish, Bird, Pig, Elephant; E: Rooster -> Rabbit"},
};

// The checks are EXPECTs, which do not stop the loop, so one run shows every row that moved; the
// name in each message tells which seed and difficulty it was.
TEST(LevelGenerator, GoldenLevels) {
    for (const GoldenLevel& golden : kGolden) {
        const GeneratedLevel level = LevelGenerator::Generate(golden.seed, golden.difficulty);
        const std::string name = std::to_string(golden.seed) + " " +
                                 std::string(DifficultyMethods::Name(golden.difficulty));
        // The text pins the order of the rules and of the animals in them too: the table holds
        // both "Dog, Penguin" and "Penguin, Dog".
        EXPECT_EQ(ConstraintText::Format(level.Constraints), golden.constraints) << name;
        EXPECT_EQ(level.Grade.SolutionCount, golden.solutions) << name;
        EXPECT_EQ(level.Grade.Points, golden.points) << name;
        EXPECT_EQ(level.Seed, golden.seed);
        EXPECT_EQ(level.Tier, golden.difficulty);
    }
}

// Generate gives the reference level, and a generator stepped by hand must reach the same one for
// each budget, down to its solution records and its count or list of candidates.
TEST(LevelGenerator, SameLevelHoweverTheWorkIsSplit) {
    for (const D difficulty : {D::Easy, D::Medium, D::Hard}) {
        for (const std::uint64_t seed : {3u, 17u}) {
            const GeneratedLevel whole = LevelGenerator::Generate(seed, difficulty);
            for (const std::uint64_t budget : {1u, 997u, 50000u}) {
                LevelGenerator generator(seed, difficulty);
                // Counts the calls that returned false, so the call that finishes the level is not
                // included.
                int steps = 0;
                while (!generator.Step(budget))
                    ++steps;
                const GeneratedLevel& sliced = generator.Result();
                EXPECT_EQ(ConstraintText::Format(sliced.Constraints),
                          ConstraintText::Format(whole.Constraints))
                    << seed << " budget " << budget;
                EXPECT_EQ(sliced.SolutionRecords, whole.SolutionRecords);
                EXPECT_EQ(sliced.Candidates, whole.Candidates);
                // With a budget of 1 the work must need more than one call, or the comparison
                // above would never have seen a split. Larger budgets may finish at the first
                // call, so nothing is asked of them.
                if (budget == 1) {
                    EXPECT_GT(steps, 0);
                }
            }
        }
    }
}

// Walks one generator through its states in order: not finished, where asking for the result
// throws; finished, where more steps change nothing; and taken, where a second take throws.
TEST(LevelGenerator, StepsStopWhenDoneAndTheResultComesOnce) {
    LevelGenerator generator(11, D::Easy);
    EXPECT_THROW(generator.Result(), std::logic_error);
    // A budget of zero is allowed: it does no work and does not report the level as done.
    EXPECT_FALSE(generator.Step(0));
    EXPECT_EQ(generator.WorkDone(), 0u);
    while (!generator.Step(5000)) {
    }
    // Noted after the last useful step, so that a further call which still did or counted work
    // would show as a difference.
    const std::uint64_t work = generator.WorkDone();
    EXPECT_TRUE(generator.Step(5000));
    EXPECT_EQ(generator.WorkDone(), work);
    const GeneratedLevel level = generator.TakeResult();
    EXPECT_FALSE(level.Constraints.empty());
    EXPECT_THROW(generator.TakeResult(), std::logic_error);
}

// The catch block is written out, instead of EXPECT_THROW, because the exception's parameter name
// and value are checked as well as its type.
TEST(LevelGenerator, RejectsUnknownDifficulties) {
    try {
        // The constructor itself must refuse the value, before any step. FAIL records a failure if
        // it does not.
        LevelGenerator generator(1, static_cast<Difficulty>(3));
        FAIL() << "no failure";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "difficulty");
        EXPECT_EQ(e.ActualValue(), 3);
    }
}

// Many seeds of one difficulty: 300 in three shards of 100, which run in parallel (under the
// sanitizers three shards of 10).
class GeneratedLevels : public testing::TestWithParam<std::tuple<Difficulty, int>> {};
// Serves as both the length of a shard and the distance between shard starts, so shards neither
// overlap nor leave gaps at either count.
constexpr std::uint64_t kSeedsPerShard = test::SweepCount(100, 10);

// The animals that may stand left of the arrow. They may stand on the right as well, as in "N:
// Penguin -> Rooster", so only From is tested against this.
bool IsSource(Animal animal) {
    return animal == Animal::Cat || animal == Animal::Dog || animal == Animal::Rooster ||
           animal == Animal::Frog || animal == Animal::Penguin;
}

void ExpectCatalogueStyle(const ConstraintList& constraints, const std::string& name) {
    for (std::size_t i = 0; i < constraints.size(); ++i) {
        const Constraint& c = *constraints[i];
        const bool exists = dynamic_cast<const PathExists*>(&c) != nullptr;
        const bool notExists = dynamic_cast<const PathNotExists*>(&c) != nullptr;
        // The class of the object and its Type tag must agree; a rule of neither class fails here
        // too.
        EXPECT_TRUE(exists ? c.Type == ConstraintType::PathExists
                           : notExists && c.Type == ConstraintType::PathNotExists)
            << name;
        EXPECT_FALSE(c.From.empty()) << name;
        EXPECT_FALSE(c.To.empty()) << name;
        // Works on a copy, since sorting the rule's own list would lose its order. With both sides
        // joined and sorted, a repeated animal ends up next to itself: Cat, Dog -> Cat becomes two
        // Cats side by side, whichever sides they came from.
        std::vector<Animal> named = c.From;
        named.insert(named.end(), c.To.begin(), c.To.end());
        std::sort(named.begin(), named.end());
        EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end())
            << name << ": an animal twice in rule " << i;
        // all_of is true for an empty list, which is why emptiness has its own check above.
        EXPECT_TRUE(std::all_of(c.From.begin(), c.From.end(), IsSource)) << name;
        // Looks only at earlier rules, so each pair is compared once. The lists are compared in
        // order, element by element.
        for (std::size_t j = 0; j < i; ++j) {
            const Constraint& other = *constraints[j];
            EXPECT_FALSE(other.Type == c.Type && other.From == c.From && other.To == c.To)
                << name << ": rules " << j << " and " << i << " are the same";
        }
    }
}

TEST_P(GeneratedLevels, SolvableInBandAndWithTheSolversSolutions) {
    const auto [difficulty, shard] = GetParam();
    const GradeBand band = DifficultyMethods::Band(difficulty);
    // With 100 seeds a shard, shard 0 covers 1000 to 1099 and shard 2 covers 1200 to 1299. Every
    // difficulty runs over the same seeds.
    const std::uint64_t first = 1000 + static_cast<std::uint64_t>(shard) * kSeedsPerShard;
    for (std::uint64_t seed = first; seed < first + kSeedsPerShard; ++seed) {
        const GeneratedLevel level = LevelGenerator::Generate(seed, difficulty);
        const std::string name =
            std::to_string(seed) + ": " + ConstraintText::Format(level.Constraints);
        EXPECT_GE(level.Grade.SolutionCount, 1u) << name;
        EXPECT_TRUE(band.Contains(level.Grade.Points)) << name << " has " << level.Grade.Points;
        EXPECT_LE(level.Grade.SolutionCount, LevelGrading::MostSolutions) << name;
        // The records are worked out afresh from the rules alone, so a level shipped with a
        // missing or surplus solution fails.
        EXPECT_EQ(level.SolutionRecords, LevelGrading::SolutionRecords(level.Constraints)) << name;
        // Grading again from the finished rules and records must give the points and fixed cells
        // the level carries, which shows that its grade belongs to these rules and not to an
        // earlier candidate.
        const LevelGrade regraded = LevelGrading::Grade(level.Constraints, level.SolutionRecords);
        EXPECT_EQ(regraded.Points, level.Grade.Points) << name;
        EXPECT_EQ(regraded.FixedCells, level.Grade.FixedCells) << name;
        ExpectCatalogueStyle(level.Constraints, name);
    }
}

// Three difficulties times three shards make nine separate tests, which a runner can spread over
// processes.
INSTANTIATE_TEST_SUITE_P(EveryDifficulty, GeneratedLevels,
                         testing::Combine(testing::Values(D::Easy, D::Medium, D::Hard),
                                          testing::Values(0, 1, 2)),
                         [](const testing::TestParamInfo<std::tuple<Difficulty, int>>& param) {
                             // GoogleTest needs unique test names without blanks or punctuation;
                             // the shard number keeps the three tests of one difficulty apart.
                             return std::string(DifficultyMethods::Name(std::get<0>(param.param))) +
                                    "Seeds" + std::to_string(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace nt
