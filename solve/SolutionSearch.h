#pragma once
// The solver's depth-first search with an explicit stack: fixed arrays per depth, counts
// changed in place and undone on the way back, tiles made only for the solutions it yields.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "solve/PathSearch.h"
#include "solve/Solver.h"

namespace nt {

// One constraint reduced to what the inner loop needs.
struct CompiledConstraint {
    // True for PathExists (Type 0), false for every other type.
    bool mustExist = true;
    // Number of From animals in `from`.
    std::uint8_t fromCount = 0;
    // The From animals in their stored order (duplicates kept; at most twelve distinct).
    std::array<Animal, 16> from{};
    // Mask of the To animals.
    std::uint16_t toMask = 0;
};

// Reduces `constraints` for the inner loop; throws ArgumentOutOfRange("animal") for a bad
// animal and std::invalid_argument for a null entry.
std::vector<CompiledConstraint> CompileConstraints(const ConstraintList& constraints);

// ConstraintsValid on two views of one grid: `blocking` gives empty cells no track and
// `crossing` joins all four sides of empty cells.
bool ConstraintsHold(const paths::CellConnections& blocking, const paths::CellConnections& crossing,
                     const std::vector<CompiledConstraint>& constraints);

// A resumable enumeration of the completions of one state.
class SolutionSearch {
  public:
    // Prepares the search of `state`'s completions; runs nothing yet.
    SolutionSearch(const Solver::State& state,
                   std::shared_ptr<const std::vector<CompiledConstraint>> constraints);
    // Moves to the next solution; false when the search is over.
    bool Next();
    // The solution found by the last successful Next().
    const TileGrid& Current() const { return _current; }
    // Candidate placements tried so far.
    std::uint64_t CandidatesTried() const { return _tried; }

  private:
    // The candidate a depth stands on.
    struct Frame {
        int typePos = 0;    // position in _types of the candidate type
        int rotIndex = -1;  // index into its possible rotations; -1 before the first
    };

    // Moves the frame of `cell` to its next accepted candidate; false when none is left.
    bool TryNextCandidate(int cell);
    // Makes tiles for the cells whose candidates changed since the last solution.
    void Materialize();

    // The level's constraints, reduced for the inner loop.
    std::shared_ptr<const std::vector<CompiledConstraint>> _constraints;
    // Cells filled by the starting state.
    int _start;
    // Types still to place, in the fixed order, with their counts.
    int _typeCount = 0;
    std::array<TileType, 5> _types{};
    std::array<int, 5> _counts{};
    // Per type: its possible rotations and their connection lists.
    std::array<const std::vector<TileRotation>*, 5> _rotations{};
    std::array<std::array<const ConnectionList*, 4>, 5> _lists{};
    // The explicit stack, one frame per cell.
    std::array<Frame, 9> _frames{};
    // The grid as the pruning test sees it: empty cells blocking, and joining everything.
    paths::CellConnections _blocking{};
    paths::CellConnections _crossing{};
    // The same views of the starting state, restored when a cell is emptied again.
    paths::CellConnections _baseBlocking{};
    paths::CellConnections _baseCrossing{};
    // The last solution; cells below _materialized hold tiles of the current candidates.
    TileGrid _current;
    int _materialized;
    // The cell being filled.
    int _depth;
    // Candidates tried so far.
    std::uint64_t _tried = 0;
    // Whether the starting state is final: it then yields its own grid once.
    bool _final;
    // Whether Next() ran before, and whether the search is over.
    bool _started = false;
    bool _finished = false;
};

}  // namespace nt
