#pragma once
// The byte form of a board: one 9-byte record per grid, as the solution resources store them.

#include <array>
#include <cstdint>
#include <span>

#include "model/Tile.h"

namespace nt {

// Writes and reads 9-byte board records: byte 3 x row + column is type x 4 + rotation.
class BoardSerializer {
  public:
    // Bytes of one record.
    static constexpr std::size_t RecordSize = 9;

    // The record of a complete grid; throws std::invalid_argument for an empty cell.
    static std::array<std::uint8_t, RecordSize> ToBytes(const TileGrid& tiles);
    // A grid of new tiles from the first nine bytes (later bytes are ignored); values are not
    // validated. Throws std::out_of_range for fewer than nine bytes.
    static TileGrid FromBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace nt
