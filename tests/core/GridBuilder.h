#pragma once
// Test helpers: grids written as (type, rotation) pairs, and grid comparison by value.

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "model/Tile.h"

namespace nt::test {

// One cell of a literal grid.
using Cell = std::pair<TileType, TileRotation>;

// A grid of new tiles from nine cells in row-major order from the bottom row.
inline TileGrid MakeGrid(const std::array<Cell, 9>& cells) {
    TileGrid grid;
    for (std::size_t k = 0; k < 9; ++k) {
        grid[k / 3][k % 3] = std::make_shared<Tile>(cells[k].first, cells[k].second);
    }
    return grid;
}

// The nine (type, rotation) pairs of a complete grid, row-major from the bottom row.
inline std::array<Cell, 9> CellsOf(const TileGrid& grid) {
    std::array<Cell, 9> cells{};
    for (std::size_t k = 0; k < 9; ++k) {
        cells[k] = {grid[k / 3][k % 3]->Type, grid[k / 3][k % 3]->Rotation};
    }
    return cells;
}

// The grid as "Type,Rotation|..." for readable failure messages.
inline std::string Describe(const TileGrid& grid) {
    std::string text;
    for (std::size_t k = 0; k < 9; ++k) {
        if (k > 0)
            text += " | ";
        text += grid[k / 3][k % 3] ? grid[k / 3][k % 3]->ToString() : "(empty)";
    }
    return text;
}

}  // namespace nt::test
