#pragma once
// One node of the path search: the path has entered a cell through one of its sides.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "model/Direction.h"

namespace nt {

// A search node with value equality, as the search's visited set keys it.
struct PathfindingState {
    // Row of the cell (0 = bottom).
    int Row = 0;
    // Column of the cell (0 = left).
    int Column = 0;
    // The side of the cell through which the path entered.
    Direction InDirection = Direction::Up;

    // True when all three fields are equal.
    bool Equals(const PathfindingState& other) const {
        return Row == other.Row && Column == other.Column && InDirection == other.InDirection;
    }
    // ((Row x 397) ^ Column) x 397 ^ InDirection in wrapping 32-bit arithmetic.
    std::int32_t GetHashCode() const {
        const auto row = static_cast<std::uint32_t>(Row);
        const auto column = static_cast<std::uint32_t>(Column);
        const auto direction = static_cast<std::uint32_t>(InDirection);
        return static_cast<std::int32_t>(((row * 397u) ^ column) * 397u ^ direction);
    }
    // Value equality, the same as Equals.
    friend bool operator==(const PathfindingState& a, const PathfindingState& b) {
        return a.Equals(b);
    }
};

}  // namespace nt

// Hashes a state by GetHashCode, so states can key unordered containers.
template <>
struct std::hash<nt::PathfindingState> {
    // The state's GetHashCode as a size_t.
    std::size_t operator()(const nt::PathfindingState& state) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(state.GetHashCode()));
    }
};
