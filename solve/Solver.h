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
    // One node of the solution search: the cells filled so far in fill order (row-major from
    // the bottom; the rest are null) and the tiles still to place, every count at least 1. The
    // constructor takes both over and fixes the filled-cell count at 9 minus the tiles to
    // place; it throws std::invalid_argument when more than nine remain or a count is below 1.
    // The search tries types in the fixed order Turn, Pass, Fork, Crossing, Bridge whatever
    // the order of the map.
    class State {
      public:
        TileGrid Tiles;
        TileCountMap RemainingTiles;

        State(TileGrid tiles, TileCountMap remainingTiles);
        int CalculateRemainingTilesCount() const;
        bool IsFinal() const;
        // The next cell to fill.
        int NextRow() const;
        int NextColumn() const;
        int UsedTilesCount() const { return _usedTilesCount; }

      private:
        int _usedTilesCount;
    };

    // Input iterator over the solutions of one search. The grid it points at stays valid
    // until the iterator advances; copy it to keep it (copies share the tile objects).
    // Iterators are equal when both are at the end or share one search. CandidatesTried counts
    // the placements tried so far, which shows how much work the search did.
    class SolutionIterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = TileGrid;
        using difference_type = std::ptrdiff_t;
        using pointer = const TileGrid*;
        using reference = const TileGrid&;

        // The end of every sequence.
        SolutionIterator() = default;
        const TileGrid& operator*() const;
        const TileGrid* operator->() const { return &**this; }
        SolutionIterator& operator++();
        void operator++(int) { ++*this; }
        std::uint64_t CandidatesTried() const;
        friend bool operator==(const SolutionIterator& a, const SolutionIterator& b) {
            return a._search == b._search;
        }

      private:
        friend class Solver;
        // Stands on the first solution of `search`, or at the end.
        explicit SolutionIterator(std::shared_ptr<SolutionSearch> search);
        // Null at the end; the count of candidates is kept when the search is dropped.
        std::shared_ptr<SolutionSearch> _search;
        std::uint64_t _tried = 0;
    };

    // A lazy sequence of solution grids in the fixed order. Nothing is searched before
    // begin(); each begin() starts the whole search again; dropping the iterators stops it.
    // The range keeps what it needs of the constraints, reduced once and shared by every
    // search, so the list may be a temporary.
    class SolutionRange {
      public:
        SolutionIterator begin() const;
        SolutionIterator end() const { return {}; }

      private:
        friend class Solver;
        SolutionRange(State state, const ConstraintList& constraints);
        State _state;
        std::shared_ptr<const std::vector<CompiledConstraint>> _constraints;
    };

    // Whether a track leads from `fromAnimal` to `toAnimal`; every empty cell acts as a tile
    // with the connection list `nullConnections`: none blocks (the short PathExists), a
    // crossing joins everything (PathMayExist). Throws ArgumentOutOfRange("animal").
    static bool PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal,
                           const ConnectionList& nullConnections);
    static bool PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal);
    static bool PathMayExist(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal);
    // False when some constraint can no longer hold however the empty cells are filled; on a
    // complete grid, true exactly when every constraint holds.
    static bool ConstraintsValid(const TileGrid& tiles, const ConstraintList& constraints);

    // Every solution of `constraints`: all arrangements of the tile set with allowed
    // rotations that make a valid board and satisfy every constraint, lexicographic in
    // (type, rotation) per cell in fill order. The second form gives every completion of
    // `state` in the same order; a final state yields its own grid.
    static SolutionRange GetSolutions(const ConstraintList& constraints);
    static SolutionRange GetSolutions(State state, const ConstraintList& constraints);

    // Whether `tile`, placed in `tiles` at the next cell of `state`, meets the cell to its left
    // and the cell below it (always true in column 0 and in row 0, which have none).
    static bool LastTileMatchesLeftNeighbor(const State& state, const TileGrid& tiles,
                                            const Tile& tile);
    static bool LastTileMatchesBottomNeighbor(const State& state, const TileGrid& tiles,
                                              const Tile& tile);
};

}  // namespace nt
