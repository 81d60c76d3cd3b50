/*
 * Grades a level by adding how far its rules cut the solution count to how many rules and animals
 * it has. SolutionRecords flattens the solver's grids into records, and Grade reads such records
 * with the same constraints, taking the points from Points and SolutionBits. MostSolutionsFor runs
 * the points formula backwards, turning a wanted grade into a limit on solutions.
 */
#include "generate/LevelGrade.h"

#include <limits>
#include <stdexcept>

#include "model/BoardSerializer.h"
#include "solve/Solver.h"

namespace nt {

int LevelGrading::SolutionBits(std::uint32_t solutionCount) {
    if (solutionCount == 0)
        throw std::invalid_argument("a level without solutions has no grade");
    int bits = 0;
    // The 64-bit shift keeps large counts from wrapping around to small ones. For 28,490 the
    // products 56,980 and 113,960 fit and 227,920 does not, so the result is 2.
    while ((std::uint64_t{solutionCount} << (bits + 1)) <= AllValidBoards)
        ++bits;
    return bits;
}

int LevelGrading::Points(std::uint32_t solutionCount, int ruleCount, int animalCount) {
    return SolutionBits(solutionCount) + (ruleCount - 1) + (animalCount - 2);
}

std::uint32_t LevelGrading::MostSolutionsFor(int points, int ruleCount, int animalCount) {
    const int bits = points - (ruleCount - 1) - (animalCount - 2);
    if (bits <= 0)
        return std::numeric_limits<std::uint32_t>::max();
    // Shifting a 32-bit value by 32 or more is undefined, so those cases are answered here; from
    // 17 bits on the shift gives 0 anyway. Five points with 2 rules and 3 animals leave 3 bits, so
    // at most 15,384 solutions.
    if (bits >= 32)
        return 0;
    return AllValidBoards >> bits;
}

int LevelGrading::CountAnimals(const ConstraintList& constraints) {
    std::uint32_t named = 0;
    for (const auto& constraint : constraints) {
        for (Animal a : constraint->From)
            named |= 1u << static_cast<unsigned>(a);
        for (Animal a : constraint->To)
            named |= 1u << static_cast<unsigned>(a);
    }
    int count = 0;
    // Each pass clears the lowest set bit, so an animal named on both sides or by several
    // constraints counts once.
    for (; named != 0; named &= named - 1)
        ++count;
    return count;
}

LevelGrade LevelGrading::Grade(const ConstraintList& constraints,
                               std::span<const std::uint8_t> records) {
    constexpr std::size_t size = BoardSerializer::RecordSize;
    LevelGrade grade;
    grade.SolutionCount = static_cast<std::uint32_t>(records.size() / size);
    grade.RuleCount = static_cast<int>(constraints.size());
    grade.AnimalCount = CountAnimals(constraints);
    // Without records the points stay 0, since SolutionBits would throw.
    if (grade.SolutionCount > 0) {
        for (std::size_t cell = 0; cell < size; ++cell) {
            bool fixed = true;
            // Comparing with the first record suffices for equality among all; a single solution
            // leaves all nine cells fixed.
            for (std::size_t at = size; at + size <= records.size() && fixed; at += size)
                fixed = records[at + cell] == records[cell];
            grade.FixedCells += fixed ? 1 : 0;
        }
        grade.Points = Points(grade.SolutionCount, grade.RuleCount, grade.AnimalCount);
    }
    return grade;
}

std::vector<std::uint8_t> LevelGrading::SolutionRecords(const ConstraintList& constraints) {
    std::vector<std::uint8_t> records;
    for (const TileGrid& grid : Solver::GetSolutions(constraints)) {
        const auto record = BoardSerializer::ToBytes(grid);
        records.insert(records.end(), record.begin(), record.end());
    }
    return records;
}

}  // namespace nt
