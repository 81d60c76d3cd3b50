#pragma once
// Level constraints: paths that must or must not exist between groups of animals.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/Animal.h"

namespace nt {

enum class ConstraintType : std::int32_t {
    PathExists = 0,
    PathNotExists = 1,
};

// A constraint between the animals of From and those of To. Only the two subclasses are ever
// built, so Type always agrees with the class; nothing writes the fields after construction.
// Every constructor shape stores the arrays it is given (moved in, not copied) and wraps a
// single animal in a one-element array. Copies go through the subclasses only, so a
// constraint is never sliced.
class Constraint {
  public:
    std::vector<Animal> From;
    std::vector<Animal> To;
    ConstraintType Type;

    virtual ~Constraint() = 0;

  protected:
    Constraint(std::vector<Animal> from, std::vector<Animal> to, ConstraintType type)
        : From(std::move(from)), To(std::move(to)), Type(type) {}
    Constraint(Animal from, Animal to, ConstraintType type)
        : Constraint(std::vector<Animal>{from}, std::vector<Animal>{to}, type) {}
    Constraint(std::vector<Animal> from, Animal to, ConstraintType type)
        : Constraint(std::move(from), std::vector<Animal>{to}, type) {}
    Constraint(Animal from, std::vector<Animal> to, ConstraintType type)
        : Constraint(std::vector<Animal>{from}, std::move(to), type) {}
    Constraint(const Constraint&) = default;
    Constraint& operator=(const Constraint&) = default;
};

inline Constraint::~Constraint() = default;

// The four constructor shapes with the type fixed, for the two concrete constraints to inherit.
template <ConstraintType Kind>
class ConstraintOfType : public Constraint {
  public:
    ConstraintOfType(std::vector<Animal> from, std::vector<Animal> to)
        : Constraint(std::move(from), std::move(to), Kind) {}
    ConstraintOfType(Animal from, Animal to) : Constraint(from, to, Kind) {}
    ConstraintOfType(std::vector<Animal> from, Animal to) : Constraint(std::move(from), to, Kind) {}
    ConstraintOfType(Animal from, std::vector<Animal> to) : Constraint(from, std::move(to), Kind) {}
};

// Every From animal must be connected with every To animal.
class PathExists final : public ConstraintOfType<ConstraintType::PathExists> {
  public:
    using ConstraintOfType::ConstraintOfType;
};

// No From animal may be connected with any To animal.
class PathNotExists final : public ConstraintOfType<ConstraintType::PathNotExists> {
  public:
    using ConstraintOfType::ConstraintOfType;
};

// The constraints of one level, in their stored order.
using ConstraintList = std::vector<std::unique_ptr<Constraint>>;

}  // namespace nt
