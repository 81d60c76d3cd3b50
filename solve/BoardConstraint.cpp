/*
 * Turns the To list into a bit mask, then searches once per From animal until one breaks the
 * constraint.
 */
#include "solve/BoardConstraint.h"

#include "solve/PathSearch.h"

namespace nt {

bool IsValid(const Board& board, const Constraint& constraint) {
    static const ConnectionList noTrack{};
    const paths::CellConnections cells = paths::ViewOf(board.Tiles, noTrack);
    const std::uint16_t to = paths::MaskOf(constraint.To);
    if (constraint.Type == ConstraintType::PathExists) {
        for (Animal from : constraint.From) {
            // To 0b110 with 0b010 reached leaves 0b100: one animal unconnected, so the constraint
            // fails.
            if ((to & ~paths::ReachableAnimals(cells, from, 0, to).animals) != 0)
                return false;
        }
        return true;
    }
    for (Animal from : constraint.From) {
        // Stops at the first To animal reached, since one connected pair already decides.
        if ((paths::ReachableAnimals(cells, from, to).animals & to) != 0)
            return false;
    }
    return true;
}

}  // namespace nt
