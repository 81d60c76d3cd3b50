#pragma once
// The twelve animals around the rim and where each one's path meets the board.

#include <cstdint>

#include "model/Direction.h"

namespace nt {

// An animal on the rim, numbered clockwise from the top-left corner.
enum class Animal : std::int32_t {
    Fish = 0,
    Cat = 1,
    Bird = 2,
    Pig = 3,
    Dog = 4,
    Rabbit = 5,
    Elephant = 6,
    Rooster = 7,
    Frog = 8,
    Mouse = 9,
    Butterfly = 10,
    Penguin = 11,
};

// Helpers for Animal: the path start of each animal (its cell and the side facing it).
// Each throws ArgumentOutOfRange("animal") for a value outside 0..11.
class ItemMethods {
  public:
    // Number of animals.
    static constexpr int Count = 12;
    // Row of the cell next to the animal (0 = bottom).
    static int PathStartRow(Animal animal);
    // Column of the cell next to the animal (0 = left).
    static int PathStartColumn(Animal animal);
    // The side of that cell which faces the animal.
    static Direction PathStartDirection(Animal animal);
};

}  // namespace nt
