// Grading: whole-number points from the solution count, the rules and the animals, and the
// calibration of the difficulty bands against the 48 catalogue levels.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <vector>

#include "generate/Difficulty.h"
#include "generate/LevelGrade.h"
#include "levels/Level.h"
#include "solve/Solver.h"

namespace nt {
namespace {

// Checks how a level gets its points and how the points sort levels into difficulties. The
// solver's boards become byte records, nine to a solution; Grade reads the number of solutions and
// the fixed cells from them and adds points for the rules and the animals. MostSolutionsFor runs
// the same sum backwards. The tests go from the single parts up to all catalogue levels, whose
// points and bands are pinned, so a change to the scoring shows up there.
TEST(LevelGrading, SolutionBitsAreWholeHalvingsOfTheValidBoards) {
    struct Case {
        std::uint32_t solutions;
        int bits;
    };
    // The result is how often the solutions can be doubled without passing 123072. Three doubled
    // fifteen times is 98304, which fits, while four would give 131072 and so gets only 14. Half
    // of the total, 61536, is the last count worth one point.
    const Case cases[] = {
        {1, 16},    {2, 15},    {3, 15},    {4, 14},    {1878, 6},   {1923, 6},   {1924, 5},
        {30768, 2}, {30769, 1}, {61536, 1}, {61537, 0}, {123072, 0}, {200000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelGrading::SolutionBits(c.solutions), c.bits) << c.solutions;
    // Zero could be doubled for ever, so a level without a solution has no value here and is
    // refused.
    EXPECT_THROW(LevelGrading::SolutionBits(0), std::invalid_argument);
}

TEST(LevelGrading, MostSolutionsForIsTheEdgeOfThePoints) {
    for (int rules = 1; rules <= 6; ++rules) {
        for (int animals = 2; animals <= 12; ++animals) {
            for (int points = 0; points <= 36; ++points) {
                // The largest number of solutions that still earns the points. With 3 rules and 6
                // animals, which add 2 and 4, 21 points need 15 from the solutions: three
                // solutions give that, four give 14, so the edge is 3.
                const std::uint32_t most = LevelGrading::MostSolutionsFor(points, rules, animals);
                // The maximum stands for no limit: even all valid boards earn the points. It has
                // to be handled first, because adding one to it below would wrap to zero.
                if (most == std::numeric_limits<std::uint32_t>::max()) {
                    EXPECT_GE(LevelGrading::Points(LevelGrading::AllValidBoards, rules, animals),
                              points);
                    continue;
                }
                // Zero means that not even a single solution earns the points. It cannot be graded
                // itself, so only the check at one solution remains.
                if (most > 0) {
                    EXPECT_GE(LevelGrading::Points(most, rules, animals), points);
                }
                EXPECT_LT(LevelGrading::Points(most + 1, rules, animals), points)
                    << points << " points, " << rules << " rules, " << animals << " animals";
            }
        }
    }
}

// Ties the constant to the solver: if the tiles or the solver's rules change, the constant must
// follow, or the points of every level shift.
TEST(LevelGrading, AllValidBoardsIsWhatTheSolverFindsWithoutRules) {
    std::uint32_t count = 0;
    for (const TileGrid& grid : Solver::GetSolutions(ConstraintList{})) {
        (void)grid;
        ++count;
    }
    EXPECT_EQ(count, LevelGrading::AllValidBoards);
}

TEST(LevelGrading, GradeOfALevelWithOneSolution) {
    // Nine bytes are one solution, one byte for each cell. With a single solution no cell can
    // differ, so all nine count as fixed below.
    const std::vector<std::uint8_t> records = LevelGrading::SolutionRecords(Level::Get(24));
    // Pass, Fork, Turn 180; Pass, Turn 180, Fork 90; Crossing, Bridge, Turn 270.
    EXPECT_EQ(records, (std::vector<std::uint8_t>{4, 8, 2, 4, 2, 9, 12, 16, 3}));
    const LevelGrade grade = LevelGrading::Grade(Level::Get(24), records);
    EXPECT_EQ(grade.SolutionCount, 1u);
    EXPECT_EQ(grade.RuleCount, 3);
    EXPECT_EQ(grade.AnimalCount, 6);  // Cat, Mouse, Rooster, Penguin, Frog, Butterfly
    EXPECT_EQ(grade.FixedCells, 9);
    // 16 for the single solution, 2 for the three rules and 4 for the six animals make 22, the
    // value the catalogue table holds for index 24.
    EXPECT_EQ(grade.Points, 16 + 2 + 4);
}

TEST(LevelGrading, FixedCellsAreTheCellsEverySolutionAgreesOn) {
    // Written by hand, not solved: Grade takes the records as given, and 27 bytes make three
    // solutions. The second record departs from the first in cells 4, 7 and 8, the third only in
    // cell 1.
    const std::vector<std::uint8_t> records{
        0, 1, 2, 3, 4, 5, 8, 12, 16,  //
        0, 1, 2, 3, 5, 5, 8, 16, 12,  //
        0, 9, 2, 3, 4, 5, 8, 12, 16,  //
    };
    const LevelGrade grade = LevelGrading::Grade(Level::Get(0), records);
    EXPECT_EQ(grade.SolutionCount, 3u);
    EXPECT_EQ(grade.FixedCells, 5);  // cells 1, 4, 7 and 8 differ
}

// An animal named in several rules, or on both sides of an arrow, counts once. An empty list has
// none.
TEST(LevelGrading, CountAnimalsCountsEachAnimalOnce) {
    EXPECT_EQ(LevelGrading::CountAnimals(Level::Get(0)), 2);
    EXPECT_EQ(LevelGrading::CountAnimals(Level::Get(20)), 6);  // Frog, Penguin and four more
    EXPECT_EQ(LevelGrading::CountAnimals(Level::Get(22)), 12);
    EXPECT_EQ(LevelGrading::CountAnimals(ConstraintList{}), 0);
}

// The points of catalogue levels 1..48; green 1-16, amber 17-32, violet 33-48.
constexpr std::array<int, 48> kCataloguePoints{
    2,  2,  3,  5,  4,  6,  5,  6,  8,  10, 8,  10, 5,  11, 12, 11,  //
    14, 14, 16, 12, 19, 19, 16, 17, 22, 22, 10, 23, 18, 21, 25, 22,  //
    27, 23, 21, 18, 23, 30, 24, 25, 23, 20, 26, 25, 24, 26, 25, 23,  //
};

TEST(LevelGrading, CatalogueCalibratesTheBands) {
    // The first index is the level's colour, the second the difficulty whose band holds its
    // points.
    std::array<std::array<int, DifficultyMethods::Count>, DifficultyMethods::Count> inBand{};
    std::cout << "level  solutions  rules  animals  fixed  points  band\n";
    for (int index = 0; index < Level::Count(); ++index) {
        const ConstraintList& constraints = Level::Get(index);
        const LevelGrade grade =
            LevelGrading::Grade(constraints, LevelGrading::SolutionRecords(constraints));
        EXPECT_EQ(grade.Points, kCataloguePoints[static_cast<std::size_t>(index)])
            << "level " << index + 1;
        // Sixteen levels to a colour: indexes 0 to 15 give 0, 16 to 31 give 1 and 32 to 47 give 2.
        const int colour = index / 16;
        const char* band = "-";
        // Tries all the bands instead of stopping at a match; a level outside every band keeps the
        // dash and is missing from its row's sum.
        for (int d = 0; d < DifficultyMethods::Count; ++d) {
            if (DifficultyMethods::Band(static_cast<Difficulty>(d)).Contains(grade.Points)) {
                ++inBand[static_cast<std::size_t>(colour)][static_cast<std::size_t>(d)];
                // The pointer is printed as a C string, so the text behind Name must end with a
                // null character.
                band = DifficultyMethods::Name(static_cast<Difficulty>(d)).data();
            }
        }
        std::cout << index + 1 << "  " << grade.SolutionCount << "  " << grade.RuleCount << "  "
                  << grade.AnimalCount << "  " << grade.FixedCells << "  " << grade.Points << "  "
                  << band << '\n';
    }
    // Rows: green, amber, violet levels; columns: how many grade Easy, Medium, Hard.
    const std::array<std::array<int, 3>, 3> expected{{{16, 0, 0}, {2, 12, 2}, {0, 3, 13}}};
    // Each row adds up to 16, so no level falls between the bands. Among the amber levels 10 and
    // 12 points are Easy and 23 and 25 are Hard, while 22 is still Medium.
    EXPECT_EQ(inBand, expected);
}

// Both ends belong to a band and points are whole numbers, so each band has to begin exactly one
// point above the end of the one before. Moving one edge means moving its neighbour too.
TEST(LevelGrading, BandsMeetWithoutGapsOrOverlap) {
    const GradeBand easy = DifficultyMethods::Band(Difficulty::Easy);
    const GradeBand medium = DifficultyMethods::Band(Difficulty::Medium);
    const GradeBand hard = DifficultyMethods::Band(Difficulty::Hard);
    EXPECT_LE(easy.MinPoints, easy.MaxPoints);
    EXPECT_EQ(medium.MinPoints, easy.MaxPoints + 1);
    EXPECT_EQ(hard.MinPoints, medium.MaxPoints + 1);
    EXPECT_LE(hard.MinPoints, hard.MaxPoints);
}

}  // namespace
}  // namespace nt
