#pragma once
// One node of the path search: the path has entered a cell through one of its sides.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "model/Direction.h"

namespace nt {

// A search node: the path entered cell (Row, Column), row 0 at the bottom, through side
// InDirection. States compare by value and hash as ((Row x 397) ^ Column) x 397 ^ InDirection in
// wrapping 32-bit arithmetic, so they can key a visited set. The path search itself marks
// entered sides in one 36-bit word instead, which needs no set at all.
struct PathfindingState {
    int Row = 0;
    int Column = 0;
    Direction InDirection = Direction::Up;

    bool Equals(const PathfindingState& other) const {
        return Row == other.Row && Column == other.Column && InDirection == other.InDirection;
    }
    std::int32_t GetHashCode() const {
        const auto row = static_cast<std::uint32_t>(Row);
        const auto column = static_cast<std::uint32_t>(Column);
        const auto direction = static_cast<std::uint32_t>(InDirection);
        return static_cast<std::int32_t>(((row * 397u) ^ column) * 397u ^ direction);
    }
    friend bool operator==(const PathfindingState& a, const PathfindingState& b) {
        return a.Equals(b);
    }
};

}  // namespace nt

// Hashes a state by GetHashCode, so states can key unordered containers.
template <>
struct std::hash<nt::PathfindingState> {
    std::size_t operator()(const nt::PathfindingState& state) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(state.GetHashCode()));
    }
};
