#include "model/Animal.h"

#include <array>

#include "model/EnumRange.h"

namespace nt {

namespace {

struct PathStart {
    int row;
    int column;
    Direction direction;
};

// One row per animal in value order, Fish to Penguin, clockwise from the top-left corner.
const PathStart& StartOf(Animal animal) {
    using D = Direction;
    static constexpr std::array<PathStart, ItemMethods::Count> starts{{
        {2, 0, D::Up},
        {2, 1, D::Up},
        {2, 2, D::Up},
        {2, 2, D::Right},
        {1, 2, D::Right},
        {0, 2, D::Right},
        {0, 2, D::Down},
        {0, 1, D::Down},
        {0, 0, D::Down},
        {0, 0, D::Left},
        {1, 0, D::Left},
        {2, 0, D::Left},
    }};
    return starts[CheckedIndex(animal, ItemMethods::Count, "animal")];
}

}  // namespace

int ItemMethods::PathStartRow(Animal animal) {
    return StartOf(animal).row;
}
int ItemMethods::PathStartColumn(Animal animal) {
    return StartOf(animal).column;
}
Direction ItemMethods::PathStartDirection(Animal animal) {
    return StartOf(animal).direction;
}

}  // namespace nt
