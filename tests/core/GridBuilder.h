#pragma once
// Test helpers: grids written as (type, rotation) pairs, and grid comparison by value.

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "model/Tile.h"

namespace nt::test {

// One cell of a literal grid.
using Cell = std::pair<TileType, TileRotation>;

// The example board of the save formats, bottom row first: its record is 00 05 0A 0C 01 10
// 08 03 04. A board of nine tiles of the tile set, every one distinct.
inline constexpr std::array<Cell, 9> kExampleCells{{{TileType::Turn, TileRotation::Angle0},
                                                    {TileType::Pass, TileRotation::Angle90},
                                                    {TileType::Fork, TileRotation::Angle180},
                                                    {TileType::Crossing, TileRotation::Angle0},
                                                    {TileType::Turn, TileRotation::Angle90},
                                                    {TileType::Bridge, TileRotation::Angle0},
                                                    {TileType::Fork, TileRotation::Angle0},
                                                    {TileType::Turn, TileRotation::Angle270},
                                                    {TileType::Pass, TileRotation::Angle0}}};

// What the record 00 01 02 ... 08 decodes to: types and rotations counted up, unvalidated.
inline constexpr std::array<Cell, 9> kBytesZeroToEightCells{
    {{TileType::Turn, TileRotation::Angle0},
     {TileType::Turn, TileRotation::Angle90},
     {TileType::Turn, TileRotation::Angle180},
     {TileType::Turn, TileRotation::Angle270},
     {TileType::Pass, TileRotation::Angle0},
     {TileType::Pass, TileRotation::Angle90},
     {TileType::Pass, TileRotation::Angle180},
     {TileType::Pass, TileRotation::Angle270},
     {TileType::Fork, TileRotation::Angle0}}};

// A grid of new tiles from nine cells in row-major order from the bottom row.
inline TileGrid MakeGrid(const std::array<Cell, 9>& cells) {
    TileGrid grid;
    for (std::size_t k = 0; k < 9; ++k) {
        grid[k / 3][k % 3] = std::make_shared<Tile>(cells[k].first, cells[k].second);
    }
    return grid;
}

// A grid with only the given cells filled (index 3 x row + column: 6 is the top-left corner, 7
// top-middle, 0 bottom-left); the others stay empty.
inline TileGrid PartialGrid(std::initializer_list<std::pair<int, Cell>> cells) {
    TileGrid grid;
    for (const auto& [k, cell] : cells) {
        grid[static_cast<std::size_t>(k / 3)][static_cast<std::size_t>(k % 3)] =
            std::make_shared<Tile>(cell.first, cell.second);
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
