#pragma once
// The byte form of a board: one 9-byte record per grid, as the solution resources store them.

#include <array>
#include <cstdint>
#include <span>

#include "model/Tile.h"

namespace nt {

// Byte 3 x row + column of a record is type x 4 + rotation. ToBytes throws
// std::invalid_argument for an empty cell. FromBytes makes new tiles from the first nine bytes,
// ignores the rest and does not validate (Board::CheckTiles does); it throws std::out_of_range
// for fewer than nine.
class BoardSerializer {
  public:
    static constexpr std::size_t RecordSize = 9;

    static std::array<std::uint8_t, RecordSize> ToBytes(const TileGrid& tiles);
    static TileGrid FromBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace nt
