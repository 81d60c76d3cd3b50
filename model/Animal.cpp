/*
 * Answers every question about an animal's path start from one constant table. The public methods
 * each read one field of the row that StartOf finds, so cell, side and name cannot drift apart.
 */
#include "model/Animal.h"

#include <array>

#include "model/EnumRange.h"

namespace nt {

namespace {

struct PathStart {
    int row;
    int column;
    Direction direction;
    std::string_view name;
};

// One row per animal in value order, Fish to Penguin, clockwise from the top-left corner.
const PathStart& StartOf(Animal animal) {
    using D = Direction;
    // The animal's value is the index, so rows must stay in enum order. A corner cell serves two
    // animals by different sides: (2, 2) faces Bird with Up and Pig with Right.
    static constexpr std::array<PathStart, ItemMethods::Count> starts{{
        {2, 0, D::Up, "Fish"},
        {2, 1, D::Up, "Cat"},
        {2, 2, D::Up, "Bird"},
        {2, 2, D::Right, "Pig"},
        {1, 2, D::Right, "Dog"},
        {0, 2, D::Right, "Rabbit"},
        {0, 2, D::Down, "Elephant"},
        {0, 1, D::Down, "Rooster"},
        {0, 0, D::Down, "Frog"},
        {0, 0, D::Left, "Mouse"},
        {1, 0, D::Left, "Butterfly"},
        {2, 0, D::Left, "Penguin"},
    }};
    // Checked before the access, so a value of 12 throws instead of reading past the last row.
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
std::string_view ItemMethods::Name(Animal animal) {
    return StartOf(animal).name;
}

}  // namespace nt
