#pragma once
// The twelve animals around the rim and where each one's path meets the board.

#include <cstdint>
#include <string_view>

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

// The path start of each animal: the cell next to it (row 0 at the bottom, column 0 on the
// left) and the side of that cell which faces it; and its member name, for the text of
// generated levels. Each lookup throws ArgumentOutOfRange("animal") for a value outside
// 0..Count-1.
class ItemMethods {
  public:
    static constexpr int Count = 12;
    static int PathStartRow(Animal animal);
    static int PathStartColumn(Animal animal);
    static Direction PathStartDirection(Animal animal);
    static std::string_view Name(Animal animal);
};

}  // namespace nt
