#pragma once
// Path tracing, constraint evaluation and the enumeration of every solution of a level.

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "model/Animal.h"
#include "model/Connections.h"
#include "model/Constraint.h"
#include "model/Tile.h"
#include "model/TileCountMap.h"

namespace nt {

class SolutionSearch;
struct CompiledConstraint;

// Static home of the path search, the constraint tests and the solver.
class Solver {
  public:
    // One node of the solution search: the cells filled so far and the tiles still to place.
    class State {
      public:
        // Cells filled so far in fill order (row-major from the bottom); the rest are null.
        TileGrid Tiles;
        // Tiles still to place; every count present is at least 1.
        TileCountMap RemainingTiles;

        // Takes both over; the filled-cell count is 9 minus the remaining tiles. Throws
        // std::invalid_argument when more than nine tiles remain or a count is below 1.
        State(TileGrid tiles, TileCountMap remainingTiles);
        // Sum of the counts still to place.
        int CalculateRemainingTilesCount() const;
        // True when no tile remains to be placed.
        bool IsFinal() const;
        // Row of the next cell to fill.
        int NextRow() const;
        // Column of the next cell to fill.
        int NextColumn() const;
        // Number of cells already filled; fixed when the state is created.
        int UsedTilesCount() const { return _usedTilesCount; }

      private:
        // Cells already filled (9 minus the remaining tiles).
        int _usedTilesCount;
    };

    // Input iterator over the solutions of one search. The grid it points at stays valid
    // until the iterator advances; copy it to keep it (copies share the tile objects).
    class SolutionIterator {
      public:
        // Single pass: each begin() is a new search.
        using iterator_category = std::input_iterator_tag;
        // Solutions are grids.
        using value_type = TileGrid;
        // Distance type required of iterators.
        using difference_type = std::ptrdiff_t;
        // Points at the current solution.
        using pointer = const TileGrid*;
        // Refers to the current solution.
        using reference = const TileGrid&;

        // The end of every sequence.
        SolutionIterator() = default;
        // The solution the search stands on.
        const TileGrid& operator*() const;
        // Access to the current solution's rows.
        const TileGrid* operator->() const { return &**this; }
        // Runs the search on to the next solution.
        SolutionIterator& operator++();
        // Runs on; input iterators give back nothing useful from the old position.
        void operator++(int) { ++*this; }
        // Candidate placements the search has tried so far; shows how much work it did.
        std::uint64_t CandidatesTried() const;
        // Equal when both are at the end or share one search.
        friend bool operator==(const SolutionIterator& a, const SolutionIterator& b) {
            return a._search == b._search;
        }

      private:
        friend class Solver;
        // Stands on the first solution of `search`, or at the end.
        explicit SolutionIterator(std::shared_ptr<SolutionSearch> search);
        // The running search; null at the end.
        std::shared_ptr<SolutionSearch> _search;
        std::uint64_t _tried = 0;  // kept when the search is dropped at the end
    };

    // A lazy sequence of solution grids in the fixed order. Nothing is searched before
    // begin(); each begin() starts the whole search again; dropping the iterators stops it.
    // The range keeps what it needs of the constraints, so the list may be a temporary.
    class SolutionRange {
      public:
        // Starts a fresh search and stands on its first solution (or at the end).
        SolutionIterator begin() const;
        // The end of the sequence.
        SolutionIterator end() const { return {}; }

      private:
        friend class Solver;
        // The completions of `state` under `constraints`.
        SolutionRange(State state, const ConstraintList& constraints);
        // Where every search starts.
        State _state;
        // The constraints, reduced once and shared by every search of the range.
        std::shared_ptr<const std::vector<CompiledConstraint>> _constraints;
    };

    // Whether a track leads from `fromAnimal` to `toAnimal`; every empty cell acts as a tile
    // with the connection list `nullConnections`. Throws ArgumentOutOfRange("animal").
    static bool PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal,
                           const ConnectionList& nullConnections);
    // The same with empty cells blocking.
    static bool PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal);
    // The same with empty cells joining all four sides, like a Crossing.
    static bool PathMayExist(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal);
    // False when some constraint can no longer hold however the empty cells are filled; on a
    // complete grid, true exactly when every constraint holds.
    static bool ConstraintsValid(const TileGrid& tiles, const ConstraintList& constraints);

    // Every solution of `constraints`: all arrangements of the tile set with allowed
    // rotations that make a valid board and satisfy every constraint, lexicographic in
    // (type, rotation) per cell in fill order.
    static SolutionRange GetSolutions(const ConstraintList& constraints);
    // Every completion of `state`, in the same order; a final state yields its own grid.
    static SolutionRange GetSolutions(State state, const ConstraintList& constraints);

    // Whether `tile`, placed at the next cell of `state` in `tiles`, meets its left neighbour
    // (always true in column 0).
    static bool LastTileMatchesLeftNeighbor(const State& state, const TileGrid& tiles,
                                            const Tile& tile);
    // Whether that tile meets the cell below it (always true in row 0).
    static bool LastTileMatchesBottomNeighbor(const State& state, const TileGrid& tiles,
                                              const Tile& tile);
};

}  // namespace nt
