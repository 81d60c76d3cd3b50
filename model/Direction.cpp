#include "model/Direction.h"

#include "engine/base/ArgumentOutOfRange.h"

namespace nt {

namespace {

void CheckDirection(Direction direction) {
    const auto value = static_cast<std::int32_t>(direction);
    if (value < 0 || value > 3)
        throw ArgumentOutOfRange("direction", value);
}

}  // namespace

const std::array<Direction, 4>& DirectionMethods::All() {
    // Clockwise from the top, deliberately not the numeric order of the enumeration.
    static const std::array<Direction, 4> all{Direction::Up, Direction::Right, Direction::Down,
                                              Direction::Left};
    return all;
}

Direction DirectionMethods::Opposite(Direction direction) {
    static constexpr std::array<Direction, 4> opposite{Direction::Down, Direction::Up,
                                                       Direction::Right, Direction::Left};
    CheckDirection(direction);
    return opposite[static_cast<std::size_t>(direction)];
}

std::string_view DirectionMethods::Name(Direction direction) {
    static constexpr std::array<std::string_view, 4> names{"Up", "Down", "Left", "Right"};
    CheckDirection(direction);
    return names[static_cast<std::size_t>(direction)];
}

}  // namespace nt
