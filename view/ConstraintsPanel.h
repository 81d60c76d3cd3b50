#pragma once
// The pictures of one level's constraints, on that level's display template.

#include <vector>

#include "engine/Components.h"

namespace nt {

class ConstraintImage;

// Picture k shows constraint k of the level: the two are paired by position only. A null entry
// is a missing picture, which the consistency check reports.
class ConstraintsPanel : public Component {
  public:
    std::vector<ConstraintImage*> ConstraintImages;
};

}  // namespace nt
