#pragma once
// The two written forms of a board: the byte form, one 9-byte record per grid, as the solution
// resources store them, and the text form the player's arrangement is saved in.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

    // How FromText reads a type or rotation field. Saved texts are read as the game has always
    // read them: a member name or a decimal number, anything else as the value 0 (Turn,
    // Angle0). Texts typed by people are read by name or number only, so a misspelt tile is
    // said rather than read as a turn.
    enum class Fields { Lenient, Exact };

    // The text form: "Type,Rotation" per cell in row-major order from the bottom row, joined
    // by "|". ToText throws std::invalid_argument for an empty cell.
    static std::string ToText(const TileGrid& tiles);
    // The grid of a text ToText can produce, as new tiles; none for an empty text and for any
    // text that is not nine "type,rotation" parts forming the tile set with allowed rotations
    // (Board::CheckTiles). `why` says what is wrong with a text that gives no grid (left empty
    // for an empty text, which only means nothing was saved).
    static std::optional<TileGrid> FromText(std::string_view text, std::string& why,
                                            Fields fields = Fields::Lenient);
};

}  // namespace nt
