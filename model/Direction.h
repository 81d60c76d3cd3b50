#pragma once
// The four sides of a board cell and their fixed walking order.

#include <array>
#include <cstdint>

#include "model/EnumRange.h"

namespace nt {

// A side of a board cell. Up leads to the next higher row (row 0 is the bottom one), Right to
// the next column.
enum class Direction : std::int32_t {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
};

// All is the shared walking order Up, Right, Down, Left (clockwise from the top, not the
// numeric order) that every walk over the sides of a cell uses. Opposite throws
// ArgumentOutOfRange("direction") outside 0..3; it is inline because the path search asks it
// at every step.
class DirectionMethods {
  public:
    static const std::array<Direction, 4>& All();
    static constexpr Direction Opposite(Direction direction) {
        constexpr std::array<Direction, 4> opposite{Direction::Down, Direction::Up,
                                                    Direction::Right, Direction::Left};
        return opposite[CheckedIndex(direction, 4, "direction")];
    }
};

// The bit of `direction` in the four-bit side masks of the model; throws
// ArgumentOutOfRange("direction") outside 0..3 rather than shifting out of the mask.
constexpr std::uint8_t DirectionBit(Direction direction) {
    return static_cast<std::uint8_t>(1u << CheckedIndex(direction, 4, "direction"));
}

}  // namespace nt
