/*
 * Converts a grid to its 9-byte record and back. Both directions share the row-major cell order
 * and the split of a byte into type and rotation, so a change to one must be made in the other.
 * Events and tile identity are not part of the record.
 */
#include "model/BoardSerializer.h"

#include <stdexcept>

namespace nt {

namespace {

std::uint8_t ToByte(TileType type, TileRotation rotation) {
    // The mask keeps the rotation out of the type's bits. Type 2 with rotation 3 gives 11, and
    // FromBytes gets back 11 >> 2 = 2 and 11 & 3 = 3.
    return static_cast<std::uint8_t>((static_cast<unsigned>(type) << 2) |
                                     (static_cast<unsigned>(rotation) & 3u));
}

}  // namespace

std::array<std::uint8_t, BoardSerializer::RecordSize> BoardSerializer::ToBytes(
    const TileGrid& tiles) {
    std::array<std::uint8_t, RecordSize> bytes{};
    for (std::size_t k = 0; k < RecordSize; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        if (!tile)
            throw std::invalid_argument("cannot encode an empty board cell");
        bytes[k] = ToByte(tile->Type, tile->Rotation);
    }
    return bytes;
}

TileGrid BoardSerializer::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < RecordSize)
        throw std::out_of_range("board record shorter than 9 bytes");
    TileGrid tiles;
    for (std::size_t k = 0; k < RecordSize; ++k) {
        // Any byte is accepted: 255 becomes type 63, which CheckTiles refuses.
        tiles[k / 3][k % 3] = std::make_shared<Tile>(static_cast<TileType>(bytes[k] >> 2),
                                                     static_cast<TileRotation>(bytes[k] & 3));
    }
    return tiles;
}

}  // namespace nt
