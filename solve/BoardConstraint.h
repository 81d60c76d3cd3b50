#pragma once
// Whether the player's board satisfies a level constraint. The answer needs the path search, so
// it lives here beside it: the board's own library links without the solver.

#include "model/Board.h"
#include "model/Constraint.h"

namespace nt {

// A PathExists constraint holds when every From animal is connected with every To animal, a
// PathNotExists constraint when no pair is; with an empty From or To list both hold. Throws
// ArgumentOutOfRange("animal") for a value outside the enumeration.
bool IsValid(const Board& board, const Constraint& constraint);

}  // namespace nt
