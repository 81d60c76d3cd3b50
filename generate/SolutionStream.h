#pragma once
// The solutions of a constraint list in the solver's order, produced in bounded slices. One
// step of the solver's own iterator runs until the next solution, which can be tens of
// thousands of placements; here the search is cut into the solver's searches below each way
// of filling the first cells, and a slice may stop between two of them.

#include <array>
#include <cstdint>

#include "model/Constraint.h"
#include "model/Tile.h"
#include "model/TileCountMap.h"
#include "solve/Solver.h"

namespace nt {

// Walks every solution of one constraint list; the list must outlive the stream.
class SolutionStream {
  public:
    // Cells filled before each of the solver's searches starts.
    static constexpr int PrefixCells = 3;

    // Ready to search; does no work yet.
    explicit SolutionStream(const ConstraintList& constraints);
    // Streams are tied to their list and search.
    SolutionStream(const SolutionStream&) = delete;
    // Streams are tied to their list and search.
    SolutionStream& operator=(const SolutionStream&) = delete;

    // Moves on to the next solution: true when it stands on one (Current()), false when the
    // budget ran out first (call again) or the solutions are over (Finished()). The budget is
    // checked between the solver's searches; one call does at most one step of a search
    // beyond it.
    bool Next(std::uint64_t budget);
    // The solution Next() stopped on, valid until the next call.
    const TileGrid& Current() const { return *_solution; }
    // True when every solution has been produced.
    bool Finished() const { return _finished; }
    // Tile placements tried so far, by the solver and for the first cells.
    std::uint64_t Work() const { return _work; }

  private:
    // Moves the first cells on to their next filling that fits, in the solver's order; false
    // when none is left.
    bool NextPrefix();
    // Whether choice `choice` may fill cell `cell` after the cells before it.
    bool Fits(int cell, int choice);
    // Adds the running search's placements to the work.
    void BookSearch();

    const ConstraintList& _constraints;
    // The first cells: the choice standing in each, the tiles left and the grid they make.
    std::array<int, PrefixCells> _choice{};
    std::array<int, 5> _left{};
    TileGrid _prefix;
    bool _started = false;
    // The solver's search below the current first cells.
    Solver::SolutionIterator _solution;
    bool _searching = false;
    bool _onSolution = false;
    std::uint64_t _booked = 0;
    bool _finished = false;
    std::uint64_t _work = 0;
};

}  // namespace nt
