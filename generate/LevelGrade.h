#pragma once
// How hard a level is, measured on its constraints and its complete solution list.

#include <cstdint>
#include <span>
#include <vector>

#include "model/Constraint.h"

namespace nt {

// The measures of one level and the grade points they add up to.
struct LevelGrade {
    // Number of solutions, at least 1 for a playable level.
    std::uint32_t SolutionCount = 0;
    // Number of constraints.
    int RuleCount = 0;
    // Number of distinct animals the constraints name.
    int AnimalCount = 0;
    // Cells in which every solution holds the same tile at the same rotation.
    int FixedCells = 0;
    // The grade: SolutionBits + (RuleCount - 1) + (AnimalCount - 2).
    int Points = 0;
};

// The grading rules. Points are whole numbers computed without floating point, so a level
// grades alike on every target and band decisions never depend on rounding.
class LevelGrading {
  public:
    // Boards that meet every neighbour without any constraint: what one rule narrows down.
    static constexpr std::uint32_t AllValidBoards = 123072;
    // The most solutions a level may have: its rules rule out at least three valid boards in
    // four, as the catalogue's easiest level (28,490 solutions) does.
    static constexpr std::uint32_t MostSolutions = AllValidBoards / 4;

    // Whole halvings from AllValidBoards down to `solutionCount`: the largest k with
    // solutionCount x 2^k <= AllValidBoards (0 for counts above half of it). Throws
    // std::invalid_argument for 0.
    static int SolutionBits(std::uint32_t solutionCount);
    // SolutionBits(solutionCount) + (ruleCount - 1) + (animalCount - 2).
    static int Points(std::uint32_t solutionCount, int ruleCount, int animalCount);
    // The most solutions a level with `ruleCount` rules over `animalCount` animals may have
    // and still reach `points`; UINT32_MAX when any count does, 0 when none does.
    static std::uint32_t MostSolutionsFor(int points, int ruleCount, int animalCount);
    // Distinct animals named by `constraints`.
    static int CountAnimals(const ConstraintList& constraints);
    // The grade of `constraints` whose solutions are the 9-byte `records`, back to back.
    static LevelGrade Grade(const ConstraintList& constraints,
                            std::span<const std::uint8_t> records);
    // The solutions of `constraints` as 9-byte records in the solver's order, back to back:
    // the bytes of a solutions resource.
    static std::vector<std::uint8_t> SolutionRecords(const ConstraintList& constraints);
};

}  // namespace nt
