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

// Every From animal must be connected with every To animal.
class PathExists final : public Constraint {
  public:
    // From the given arrays.
    PathExists(std::vector<Animal> from, std::vector<Animal> to)
        : Constraint(std::move(from), std::move(to), ConstraintType::PathExists) {}
    // From one animal to one animal.
    PathExists(Animal from, Animal to) : Constraint(from, to, ConstraintType::PathExists) {}
    // From several animals to one.
    PathExists(std::vector<Animal> from, Animal to)
        : Constraint(std::move(from), to, ConstraintType::PathExists) {}
    // From one animal to several.
    PathExists(Animal from, std::vector<Animal> to)
        : Constraint(from, std::move(to), ConstraintType::PathExists) {}
};

// No From animal may be connected with any To animal.
class PathNotExists final : public Constraint {
  public:
    // From the given arrays.
    PathNotExists(std::vector<Animal> from, std::vector<Animal> to)
        : Constraint(std::move(from), std::move(to), ConstraintType::PathNotExists) {}
    // From one animal to one animal.
    PathNotExists(Animal from, Animal to) : Constraint(from, to, ConstraintType::PathNotExists) {}
    // From several animals to one.
    PathNotExists(std::vector<Animal> from, Animal to)
        : Constraint(std::move(from), to, ConstraintType::PathNotExists) {}
    // From one animal to several.
    PathNotExists(Animal from, std::vector<Animal> to)
        : Constraint(from, std::move(to), ConstraintType::PathNotExists) {}
};

// The constraints of one level, in their stored order.
using ConstraintList = std::vector<std::unique_ptr<Constraint>>;

}  // namespace nt
