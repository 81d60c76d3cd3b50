#pragma once
// Constraints written out as the catalogue writes them: "E: Cat -> Frog, Penguin" for a path
// that must exist, "N: ..." for one that must not, rules joined by "; ".

#include <string>

#include "model/Constraint.h"

namespace nt {

// Text forms of constraints, for logs, tests and tools.
class ConstraintText {
  public:
    // One constraint: kind letter, From animals, an arrow and To animals in stored order.
    static std::string Format(const Constraint& constraint);
    // Every constraint of a level in order, separated by "; ".
    static std::string Format(const ConstraintList& constraints);
};

}  // namespace nt
