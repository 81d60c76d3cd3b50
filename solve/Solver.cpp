/*
 * Validates a partly filled grid, answers path and constraint questions on views of it, and hands
 * out solutions lazily through an input iterator around SolutionSearch. A range compiles its
 * constraints once, and each begin() builds a new search from the stored state that runs at once
 * to its first solution. Cell positions derive from a single number, the count of filled cells,
 * taken three to a row.
 */
#include "solve/Solver.h"

#include <stdexcept>

#include "model/Board.h"
#include "solve/PathSearch.h"
#include "solve/SolutionSearch.h"

namespace nt {

namespace {

// Lives at namespace scope because ConnectionsOf hands it out by reference.
const ConnectionList kNoTrack{};

// Filled cells are never empty in a real search; an empty one carries no track.
const ConnectionList& ConnectionsOf(const TilePtr& tile) {
    return tile ? tile->GetConnections() : kNoTrack;
}

}  // namespace

Solver::State::State(TileGrid tiles, TileCountMap remainingTiles)
    : Tiles(std::move(tiles)), RemainingTiles(std::move(remainingTiles)), _usedTilesCount(0) {
    // IsFinal only asks whether the map is empty, so an entry with count 0 would leave a state
    // with nothing to place that still counts as unfinished.
    for (const auto& entry : RemainingTiles) {
        if (entry.second < 1)
            throw std::invalid_argument("remaining tile count below 1");
    }
    const int remaining = CalculateRemainingTilesCount();
    // Ten tiles would make the filled count -1 and NextColumn -1 % 3 = -1, outside the grid.
    if (remaining > 9)
        throw std::invalid_argument("more than nine tiles remain");
    // Taken from the counts alone; the grid is not compared with it, so the caller must have
    // filled exactly the first cells in fill order.
    _usedTilesCount = 9 - remaining;
}

int Solver::State::CalculateRemainingTilesCount() const {
    return RemainingTiles.Total();
}
bool Solver::State::IsFinal() const {
    return RemainingTiles.empty();
}
// With four cells filled the next is row 4 / 3 = 1, column 4 % 3 = 1. A final state gives row 3,
// which is no cell.
int Solver::State::NextRow() const {
    return _usedTilesCount / 3;
}
int Solver::State::NextColumn() const {
    return _usedTilesCount % 3;
}

Solver::SolutionIterator::SolutionIterator(std::shared_ptr<SolutionSearch> search)
    : _search(std::move(search)) {
    // Moves to the first solution, or drops the search when there is none, so a new iterator may
    // already equal end().
    ++*this;
}

std::uint64_t Solver::SolutionIterator::CandidatesTried() const {
    return _search ? _search->CandidatesTried() : _tried;
}

const TileGrid& Solver::SolutionIterator::operator*() const {
    if (!_search)
        throw std::out_of_range("solution iterator is at the end");
    return _search->Current();
}

Solver::SolutionIterator& Solver::SolutionIterator::operator++() {
    // The count is saved before the search is released, as CandidatesTried reads it from here
    // afterwards. Advancing at the end does nothing. Copies share the search, so advancing one
    // also changes the grid the other shows.
    if (_search && !_search->Next()) {
        _tried = _search->CandidatesTried();
        _search.reset();
    }
    return *this;
}

// Compiling here makes a bad animal or a null constraint throw from GetSolutions, before any
// iteration.
Solver::SolutionRange::SolutionRange(State state, const ConstraintList& constraints)
    : _state(std::move(state)),
      _constraints(std::make_shared<const std::vector<CompiledConstraint>>(
          CompileConstraints(constraints))) {}

Solver::SolutionIterator Solver::SolutionRange::begin() const {
    return SolutionIterator(std::make_shared<SolutionSearch>(_state, _constraints));
}

bool Solver::PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal,
                        const ConnectionList& nullConnections) {
    const std::uint16_t target = paths::MaskOf(std::array<Animal, 1>{toAnimal});
    const paths::CellConnections cells = paths::ViewOf(tiles, nullConnections);
    // Masking with the target keeps other animals in the result from counting as a hit.
    return (paths::ReachableAnimals(cells, fromAnimal, target).animals & target) != 0;
}

bool Solver::PathExists(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal) {
    return PathExists(tiles, fromAnimal, toAnimal, kNoTrack);
}

bool Solver::PathMayExist(const TileGrid& tiles, Animal fromAnimal, Animal toAnimal) {
    return PathExists(tiles, fromAnimal, toAnimal, Tile::CrossingConnections());
}

bool Solver::ConstraintsValid(const TileGrid& tiles, const ConstraintList& constraints) {
    // Compiles the constraints anew on every call, whereas a SolutionRange does it once for all
    // its searches.
    return ConstraintsHold(paths::ViewOf(tiles, kNoTrack),
                           paths::ViewOf(tiles, Tile::CrossingConnections()),
                           CompileConstraints(constraints));
}

Solver::SolutionRange Solver::GetSolutions(const ConstraintList& constraints) {
    return GetSolutions(State(TileGrid{}, Board::TileSet()), constraints);
}

Solver::SolutionRange Solver::GetSolutions(State state, const ConstraintList& constraints) {
    return SolutionRange(std::move(state), constraints);
}

bool Solver::LastTileMatchesLeftNeighbor(const State& state, const TileGrid& tiles,
                                         const Tile& tile) {
    const int column = state.UsedTilesCount() % 3;
    if (column < 1)
        return true;
    // With four cells filled the tile goes to row 1, column 1, and its left neighbour is
    // tiles[1][0].
    const TilePtr& left = tiles[static_cast<std::size_t>(state.UsedTilesCount() / 3)]
                               [static_cast<std::size_t>(column - 1)];
    return TracksMeet(tile.GetConnections(), Direction::Left, ConnectionsOf(left));
}

bool Solver::LastTileMatchesBottomNeighbor(const State& state, const TileGrid& tiles,
                                           const Tile& tile) {
    // Counts 0 to 2 are the bottom row. With seven filled the tile goes to row 2, column 1, and
    // the cell below is tiles[1][1].
    if (state.UsedTilesCount() < 3)
        return true;
    const TilePtr& below = tiles[static_cast<std::size_t>(state.UsedTilesCount() / 3 - 1)]
                                [static_cast<std::size_t>(state.UsedTilesCount() % 3)];
    return TracksMeet(tile.GetConnections(), Direction::Down, ConnectionsOf(below));
}

}  // namespace nt
