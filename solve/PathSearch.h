#pragma once
// The path search over a flat view of nine connection lists: which animals a track from one
// animal reaches. Shared by the public path queries, the board's constraint test and the
// solver's inner loop, so it works on raw pointers and fixed arrays and never allocates.

#include <array>
#include <cstdint>

#include "model/Animal.h"
#include "model/Connections.h"
#include "model/Tile.h"

namespace nt::paths {

// The connection list of each cell, index 3 x row + column; never null. ViewOf gives every
// empty cell `nullConnections`; the view points into the static lists and at
// `nullConnections`, which must outlive it.
using CellConnections = std::array<const ConnectionList*, 9>;
CellConnections ViewOf(const TileGrid& tiles, const ConnectionList& nullConnections);

// Animal masks: bit a stands for the animal of value a. AnimalBit does not check its value;
// MaskOf does, throwing ArgumentOutOfRange("animal") outside the enumeration.
constexpr std::uint16_t AnimalBit(Animal animal) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(animal));
}

// The animals a search reached; every reachable one only when it ran to the end (`complete`),
// since callers let it stop as soon as their question is answered.
// `sides` holds the sides of every track the search entered, four bits per cell (bit
// 4 x cell + side), which is the whole track from `from` once the search is complete.
struct Reach {
    std::uint16_t animals = 0;
    bool complete = false;
    std::uint64_t sides = 0;
};

// The animals a path from `from` reaches. The search stops early once an animal of `stopAny`
// is reached, or every animal of `stopAll` (when not 0). Throws ArgumentOutOfRange("animal")
// for a value outside 0..11.
Reach ReachableAnimals(const CellConnections& cells, Animal from, std::uint16_t stopAny = 0,
                       std::uint16_t stopAll = 0);

template <typename Animals>
std::uint16_t MaskOf(const Animals& animals) {
    std::uint16_t mask = 0;
    for (Animal a : animals) {
        (void)ItemMethods::PathStartRow(a);
        mask = static_cast<std::uint16_t>(mask | AnimalBit(a));
    }
    return mask;
}

}  // namespace nt::paths
