#include "model/Direction.h"

namespace nt {

const std::array<Direction, 4>& DirectionMethods::All() {
    // Clockwise from the top, deliberately not the numeric order of the enumeration.
    static const std::array<Direction, 4> all{Direction::Up, Direction::Right, Direction::Down,
                                              Direction::Left};
    return all;
}

}  // namespace nt
