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

// One constraint reduced to what the inner loop needs: whether its paths must exist (Type 0)
// or must not (any other type), its From animals in stored order with repeats dropped, and
// its To animals as a mask.
struct CompiledConstraint {
    bool mustExist = true;
    std::uint8_t fromCount = 0;
    std::array<Animal, ItemMethods::Count> from{};
    std::uint16_t toMask = 0;
};

// CompileConstraints throws ArgumentOutOfRange("animal") for a bad animal and
// std::invalid_argument for a null entry. ConstraintsHold is ConstraintsValid on two views of
// one grid: `blocking` gives empty cells no track and `crossing` joins all four of their sides.
std::vector<CompiledConstraint> CompileConstraints(const ConstraintList& constraints);
bool ConstraintsHold(const paths::CellConnections& blocking, const paths::CellConnections& crossing,
                     const std::vector<CompiledConstraint>& constraints);

// A resumable enumeration of the completions of one state. The constructor runs nothing;
// each Next() runs on to the next solution (false when the search is over), which Current()
// then holds.
class SolutionSearch {
  public:
    SolutionSearch(const Solver::State& state,
                   std::shared_ptr<const std::vector<CompiledConstraint>> constraints);
    bool Next();
    const TileGrid& Current() const { return _current; }
    std::uint64_t CandidatesTried() const { return _tried; }

  private:
    // The candidate a depth stands on: a position in _types and an index into that type's
    // possible rotations, -1 before the first.
    struct Frame {
        int typePos = 0;
        int rotIndex = -1;
    };

    // TryNextCandidate moves the frame of `cell` to its next accepted candidate (false when
    // none is left); Materialize makes tiles only for the cells whose candidates changed
    // since the last solution.
    bool TryNextCandidate(int cell);
    void Materialize();

    std::shared_ptr<const std::vector<CompiledConstraint>> _constraints;
    // Cells filled by the starting state, and whether it is final (it then yields its own
    // grid once).
    int _start;
    bool _final;
    // Types still to place, in the fixed order, with their counts, their possible rotations
    // and the connection list of each rotation.
    int _typeCount = 0;
    std::array<TileType, 5> _types{};
    std::array<int, 5> _counts{};
    std::array<const std::vector<TileRotation>*, 5> _rotations{};
    std::array<std::array<const ConnectionList*, 4>, 5> _lists{};
    // The explicit stack, one frame per cell.
    std::array<Frame, 9> _frames{};
    // The grid as the pruning test sees it, empty cells blocking and joining everything, and
    // the same views of the starting state, restored when a cell is emptied again.
    paths::CellConnections _blocking{};
    paths::CellConnections _crossing{};
    paths::CellConnections _baseBlocking{};
    paths::CellConnections _baseCrossing{};
    // The last solution; cells below _materialized hold tiles of the current candidates.
    TileGrid _current;
    int _materialized;
    int _depth;
    std::uint64_t _tried = 0;
    bool _started = false;
    bool _finished = false;
};

}  // namespace nt
