#include "solve/SolutionSearch.h"

#include <stdexcept>

namespace nt {

namespace {

const ConnectionList kNoTrack{};

}  // namespace

std::vector<CompiledConstraint> CompileConstraints(const ConstraintList& constraints) {
    std::vector<CompiledConstraint> compiled;
    compiled.reserve(constraints.size());
    for (const auto& constraint : constraints) {
        if (!constraint)
            throw std::invalid_argument("null constraint");
        CompiledConstraint c;
        c.mustExist = constraint->Type == ConstraintType::PathExists;
        c.toMask = paths::MaskOf(constraint->To);
        for (Animal a : constraint->From) {
            (void)paths::MaskOf(std::array<Animal, 1>{a});
            // A list naming an animal twice adds nothing to test.
            bool seen = false;
            for (std::size_t i = 0; i < c.fromCount; ++i)
                seen = seen || c.from[i] == a;
            if (!seen)
                c.from[c.fromCount++] = a;
        }
        compiled.push_back(c);
    }
    return compiled;
}

bool ConstraintsHold(const paths::CellConnections& blocking, const paths::CellConnections& crossing,
                     const std::vector<CompiledConstraint>& constraints) {
    // Levels repeat From animals across constraints, so what one search found is kept for
    // the next constraint; a search that stopped early knows only part of the answer.
    std::array<paths::Reach, ItemMethods::Count> reachBlocking{};
    std::array<paths::Reach, ItemMethods::Count> reachCrossing{};
    for (const CompiledConstraint& c : constraints) {
        for (std::size_t i = 0; i < c.fromCount; ++i) {
            const Animal f = c.from[i];
            const auto index = static_cast<std::size_t>(f);
            if (c.mustExist) {
                // Unreachable even with crossings in every empty cell: final.
                paths::Reach& reach = reachCrossing[index];
                if (!reach.complete && (c.toMask & ~reach.animals) != 0) {
                    reach = paths::ReachableAnimals(crossing, f, 0, c.toMask);
                }
                if ((c.toMask & ~reach.animals) != 0)
                    return false;
            } else {
                // Connected without using any empty cell: filling them cannot undo it.
                paths::Reach& reach = reachBlocking[index];
                if (!reach.complete && (c.toMask & reach.animals) == 0) {
                    reach = paths::ReachableAnimals(blocking, f, c.toMask);
                }
                if ((c.toMask & reach.animals) != 0)
                    return false;
            }
        }
    }
    return true;
}

SolutionSearch::SolutionSearch(const Solver::State& state,
                               std::shared_ptr<const std::vector<CompiledConstraint>> constraints)
    : _constraints(std::move(constraints)),
      _start(state.UsedTilesCount()),
      _final(state.IsFinal()),
      _current(state.Tiles),
      _materialized(state.UsedTilesCount()),
      _depth(state.UsedTilesCount()) {
    // Types are tried in the fixed order Turn, Pass, Fork, Crossing, Bridge, whatever order the
    // caller built the map of remaining tiles in: the order of the solutions depends on it.
    for (int value = 0; value < 5; ++value) {
        const auto type = static_cast<TileType>(value);
        const int count = state.RemainingTiles.Count(type);
        if (count == 0)
            continue;
        _types[static_cast<std::size_t>(_typeCount)] = type;
        _counts[static_cast<std::size_t>(_typeCount)] = count;
        const auto& rotations = TileTypeMethods::GetPossibleRotations(type);
        _rotations[static_cast<std::size_t>(_typeCount)] = &rotations;
        for (std::size_t r = 0; r < rotations.size(); ++r) {
            _lists[static_cast<std::size_t>(_typeCount)][r] =
                &Tile::ConnectionsFor(type, rotations[r]);
        }
        ++_typeCount;
    }
    _baseBlocking = paths::ViewOf(state.Tiles, kNoTrack);
    _baseCrossing = paths::ViewOf(state.Tiles, Tile::CrossingConnections());
    _blocking = _baseBlocking;
    _crossing = _baseCrossing;
}

bool SolutionSearch::TryNextCandidate(int cell) {
    Frame& frame = _frames[static_cast<std::size_t>(cell)];
    const auto k = static_cast<std::size_t>(cell);
    for (;;) {
        ++frame.rotIndex;
        if (frame.typePos < _typeCount &&
            static_cast<std::size_t>(frame.rotIndex) >=
                _rotations[static_cast<std::size_t>(frame.typePos)]->size()) {
            ++frame.typePos;
            frame.rotIndex = 0;
        }
        // Types whose count has reached zero are gone from this depth's choices.
        while (frame.typePos < _typeCount &&
               _counts[static_cast<std::size_t>(frame.typePos)] == 0) {
            ++frame.typePos;
        }
        if (frame.typePos >= _typeCount) {
            _blocking[k] = _baseBlocking[k];
            _crossing[k] = _baseCrossing[k];
            return false;
        }
        const auto pos = static_cast<std::size_t>(frame.typePos);
        ++_tried;
        const ConnectionList& list = *_lists[pos][static_cast<std::size_t>(frame.rotIndex)];
        // LastTileMatchesLeftNeighbor and LastTileMatchesBottomNeighbor, asked of the
        // connection lists the search keeps: calling them would need a tile, a grid and a
        // state for every candidate, which made the enumeration a third slower.
        if (cell % 3 >= 1 && !TracksMeet(list, Direction::Left, *_blocking[k - 1]))
            continue;
        if (cell >= 3 && !TracksMeet(list, Direction::Down, *_blocking[k - 3]))
            continue;
        _blocking[k] = &list;
        _crossing[k] = &list;
        if (!ConstraintsHold(_blocking, _crossing, *_constraints))
            continue;
        --_counts[pos];
        if (_materialized > cell)
            _materialized = cell;
        return true;
    }
}

void SolutionSearch::Materialize() {
    for (int cell = _materialized; cell < 9; ++cell) {
        const Frame& frame = _frames[static_cast<std::size_t>(cell)];
        const auto pos = static_cast<std::size_t>(frame.typePos);
        _current[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)] =
            std::make_shared<Tile>(_types[pos],
                                   (*_rotations[pos])[static_cast<std::size_t>(frame.rotIndex)]);
    }
    _materialized = 9;
}

bool SolutionSearch::Next() {
    if (_finished)
        return false;
    if (!_started) {
        _started = true;
        if (_final) {
            // A final state yields its own grid once.
            _depth = 9;
            return true;
        }
        _frames[static_cast<std::size_t>(_depth)] = Frame{};
    } else {
        if (_final) {
            _finished = true;
            return false;
        }
        // Resume below the solution just yielded: undo its last placement.
        _depth = 8;
        ++_counts[static_cast<std::size_t>(_frames[8].typePos)];
    }
    for (;;) {
        if (TryNextCandidate(_depth)) {
            if (_depth == 8) {
                Materialize();
                return true;
            }
            ++_depth;
            _frames[static_cast<std::size_t>(_depth)] = Frame{};
            continue;
        }
        if (_depth == _start) {
            _finished = true;
            return false;
        }
        --_depth;
        ++_counts[static_cast<std::size_t>(_frames[static_cast<std::size_t>(_depth)].typePos)];
    }
}

}  // namespace nt
