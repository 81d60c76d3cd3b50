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
    : constraints_(std::move(constraints)),
      start_(state.UsedTilesCount()),
      current_(state.Tiles),
      materialized_(state.UsedTilesCount()),
      depth_(state.UsedTilesCount()) {
    for (const auto& [type, count] : state.RemainingTiles) {
        types_[static_cast<std::size_t>(typeCount_)] = type;
        counts_[static_cast<std::size_t>(typeCount_)] = count;
        const auto& rotations = TileTypeMethods::GetPossibleRotations(type);
        rotations_[static_cast<std::size_t>(typeCount_)] = &rotations;
        for (std::size_t r = 0; r < rotations.size(); ++r) {
            lists_[static_cast<std::size_t>(typeCount_)][r] =
                &Tile::ConnectionsFor(type, rotations[r]);
        }
        ++typeCount_;
    }
    baseBlocking_ = paths::ViewOf(state.Tiles, kNoTrack);
    baseCrossing_ = paths::ViewOf(state.Tiles, Tile::CrossingConnections());
    blocking_ = baseBlocking_;
    crossing_ = baseCrossing_;
}

bool SolutionSearch::TryNextCandidate(int cell) {
    Frame& frame = frames_[static_cast<std::size_t>(cell)];
    const auto k = static_cast<std::size_t>(cell);
    for (;;) {
        ++frame.rotIndex;
        if (frame.typePos < typeCount_ &&
            static_cast<std::size_t>(frame.rotIndex) >=
                rotations_[static_cast<std::size_t>(frame.typePos)]->size()) {
            ++frame.typePos;
            frame.rotIndex = 0;
        }
        // Types whose count has reached zero are gone from this depth's choices.
        while (frame.typePos < typeCount_ &&
               counts_[static_cast<std::size_t>(frame.typePos)] == 0) {
            ++frame.typePos;
        }
        if (frame.typePos >= typeCount_) {
            blocking_[k] = baseBlocking_[k];
            crossing_[k] = baseCrossing_[k];
            return false;
        }
        const auto pos = static_cast<std::size_t>(frame.typePos);
        ++tried_;
        const ConnectionList& list = *lists_[pos][static_cast<std::size_t>(frame.rotIndex)];
        if (cell % 3 >= 1 &&
            list.HasSide(Direction::Left) != blocking_[k - 1]->HasSide(Direction::Right)) {
            continue;
        }
        if (cell >= 3 &&
            list.HasSide(Direction::Down) != blocking_[k - 3]->HasSide(Direction::Up)) {
            continue;
        }
        blocking_[k] = &list;
        crossing_[k] = &list;
        if (!ConstraintsHold(blocking_, crossing_, *constraints_))
            continue;
        --counts_[pos];
        if (materialized_ > cell)
            materialized_ = cell;
        return true;
    }
}

void SolutionSearch::Materialize() {
    for (int cell = materialized_; cell < 9; ++cell) {
        const Frame& frame = frames_[static_cast<std::size_t>(cell)];
        const auto pos = static_cast<std::size_t>(frame.typePos);
        current_[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)] =
            std::make_shared<Tile>(types_[pos],
                                   (*rotations_[pos])[static_cast<std::size_t>(frame.rotIndex)]);
    }
    materialized_ = 9;
}

bool SolutionSearch::Next() {
    if (finished_)
        return false;
    if (!started_) {
        started_ = true;
        if (start_ >= 9) {
            // A final state yields its own grid once.
            depth_ = 9;
            return true;
        }
        frames_[static_cast<std::size_t>(depth_)] = Frame{};
    } else {
        if (start_ >= 9) {
            finished_ = true;
            return false;
        }
        // Resume below the solution just yielded: undo its last placement.
        depth_ = 8;
        ++counts_[static_cast<std::size_t>(frames_[8].typePos)];
    }
    for (;;) {
        if (TryNextCandidate(depth_)) {
            if (depth_ == 8) {
                Materialize();
                return true;
            }
            ++depth_;
            frames_[static_cast<std::size_t>(depth_)] = Frame{};
            continue;
        }
        if (depth_ == start_) {
            finished_ = true;
            return false;
        }
        --depth_;
        ++counts_[static_cast<std::size_t>(frames_[static_cast<std::size_t>(depth_)].typePos)];
    }
}

}  // namespace nt
