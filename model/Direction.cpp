#include "model/Direction.h"

#include "model/EnumRange.h"

namespace nt {

const std::array<Direction, 4>& DirectionMethods::All() {
    // Clockwise from the top, deliberately not the numeric order of the enumeration.
    static const std::array<Direction, 4> all{Direction::Up, Direction::Right, Direction::Down,
                                              Direction::Left};
    return all;
}

Direction DirectionMethods::Opposite(Direction direction) {
    static constexpr std::array<Direction, 4> opposite{Direction::Down, Direction::Up,
                                                       Direction::Right, Direction::Left};
    return opposite[CheckedIndex(direction, 4, "direction")];
}

std::string_view DirectionMethods::Name(Direction direction) {
    static constexpr std::array<std::string_view, 4> names{"Up", "Down", "Left", "Right"};
    return names[CheckedIndex(direction, 4, "direction")];
}

}  // namespace nt
