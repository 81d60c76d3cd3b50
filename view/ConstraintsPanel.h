#pragma once
// The pictures of one level's constraints, on that level's display template.

#include <vector>

#include "engine/Components.h"

namespace nt {

class ConstraintImage;

// Lists the pictures of a level's constraints in the order of the level's constraints.
class ConstraintsPanel : public Component {
  public:
    // Picture k shows constraint k of the level; a null entry is a missing picture.
    std::vector<ConstraintImage*> ConstraintImages;
};

}  // namespace nt
