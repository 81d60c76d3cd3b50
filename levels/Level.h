#pragma once
// The fixed catalogue of the 48 levels, each an ordered list of path constraints.

#include <vector>

#include "model/Constraint.h"

namespace nt {

// Static holder of the level catalogue, built on first use and never changed. Levels are
// addressed by index 0..47 everywhere; Levels()[i] and Get(i) are the same shared list, not a
// copy. Get throws std::out_of_range outside 0..Count()-1 rather than wrapping round.
class Level {
  public:
    static const std::vector<ConstraintList>& Levels();
    static int Count();
    static const ConstraintList& Get(int levelNumber);
};

}  // namespace nt
