#pragma once
// The fixed catalogue of the 48 levels, each an ordered list of path constraints.

#include <vector>

#include "model/Constraint.h"

namespace nt {

// Static holder of the level catalogue, built on first use and never changed.
class Level {
  public:
    // Entry i is the constraint list of level index i; shared and read-only.
    static const std::vector<ConstraintList>& Levels();
    // The number of levels, 48.
    static int Count();
    // The stored constraint list of level index `levelNumber` (0-based), not a copy; iterate
    // it as `for (const auto& c : Level::Get(i)) IsValid(board, *c)`. Throws
    // std::out_of_range outside 0..Count()-1.
    static const ConstraintList& Get(int levelNumber);
};

}  // namespace nt
