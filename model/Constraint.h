#pragma once
// Level constraints: paths that must or must not exist between groups of animals.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/Animal.h"

namespace nt {

// Whether the paths of a constraint must exist or must not exist.
enum class ConstraintType : std::int32_t {
    PathExists = 0,
    PathNotExists = 1,
};

// A constraint between the animals of From and those of To; only the two subclasses are ever
// built, and nothing writes the fields after construction.
class Constraint {
  public:
    // The animals at which the paths in question start.
    std::vector<Animal> From;
    // The animals at which they end.
    std::vector<Animal> To;
    // Whether the paths must exist; always agrees with the subclass.
    ConstraintType Type;

    // Pure: only PathExists and PathNotExists are ever instantiated.
    virtual ~Constraint() = 0;

  protected:
    // Takes both arrays over (moved in, not copied).
    Constraint(std::vector<Animal> from, std::vector<Animal> to, ConstraintType type)
        : From(std::move(from)), To(std::move(to)), Type(type) {}
    // Wraps each animal in a one-element array.
    Constraint(Animal from, Animal to, ConstraintType type)
        : Constraint(std::vector<Animal>{from}, std::vector<Animal>{to}, type) {}
    // Wraps `to` in a one-element array.
    Constraint(std::vector<Animal> from, Animal to, ConstraintType type)
        : Constraint(std::move(from), std::vector<Animal>{to}, type) {}
    // Wraps `from` in a one-element array.
    Constraint(Animal from, std::vector<Animal> to, ConstraintType type)
        : Constraint(std::vector<Animal>{from}, std::move(to), type) {}
    // Copies only through the subclasses.
    Constraint(const Constraint&) = default;
    // Assigns only through the subclasses.
    Constraint& operator=(const Constraint&) = default;
};

inline Constraint::~Constraint() = default;

// The four constructor shapes with the type fixed to `Kind`; the two concrete constraints
// inherit them.
template <ConstraintType Kind>
class ConstraintOfType : public Constraint {
  public:
    // From the given arrays (moved in).
    ConstraintOfType(std::vector<Animal> from, std::vector<Animal> to)
        : Constraint(std::move(from), std::move(to), Kind) {}
    // From one animal to one animal.
    ConstraintOfType(Animal from, Animal to) : Constraint(from, to, Kind) {}
    // From several animals to one.
    ConstraintOfType(std::vector<Animal> from, Animal to) : Constraint(std::move(from), to, Kind) {}
    // From one animal to several.
    ConstraintOfType(Animal from, std::vector<Animal> to) : Constraint(from, std::move(to), Kind) {}
};

// Every From animal must be connected with every To animal.
class PathExists final : public ConstraintOfType<ConstraintType::PathExists> {
  public:
    // The four shapes: (array, array), (animal, animal), (array, animal), (animal, array).
    using ConstraintOfType::ConstraintOfType;
};

// No From animal may be connected with any To animal.
class PathNotExists final : public ConstraintOfType<ConstraintType::PathNotExists> {
  public:
    // The four shapes: (array, array), (animal, animal), (array, animal), (animal, array).
    using ConstraintOfType::ConstraintOfType;
};

// The constraints of one level, in their stored order.
using ConstraintList = std::vector<std::unique_ptr<Constraint>>;

}  // namespace nt
