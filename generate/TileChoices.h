#pragma once
// The (type, rotation) choices of one cell in the solver's order: the types of the tile set in
// its order, each at its possible rotations in array order.

#include <vector>

#include "model/Tile.h"

namespace nt {

// One choice and a tile of it, shared by every grid built from the choices (they only read
// it).
struct TileChoice {
    TileType Type;
    TileRotation Rotation;
    TilePtr SharedTile;
};

// The twelve choices, built once.
const std::vector<TileChoice>& TileChoices();

}  // namespace nt
