/*
 * Converts a board grid to and from two written forms, a nine-byte record and a line of text. Both
 * directions walk the cells with one index k from 0 to 8, at row k / 3 and column k % 3, so writer
 * and reader agree on the order. Reading text runs in stages: split into parts, split each part
 * into fields, parse the fields, build new tiles, then let Board::CheckTiles judge the whole grid.
 * Reading bytes stops after building the tiles, so its caller has to run that check.
 */
#include "model/BoardSerializer.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <vector>

#include "base/ReadableText.h"
#include "model/Board.h"

namespace nt {

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A member name of `names` or a decimal number gives its value; anything else gives none.
template <std::size_t N>
std::optional<std::int32_t> ParseEnumField(std::string_view field,
                                           const std::array<std::string_view, N>& names) {
    field = Trim(field);
    for (std::size_t i = 0; i < N; ++i) {
        if (field == names[i])
            return static_cast<std::int32_t>(i);
    }
    // std::from_chars accepts a leading minus but no plus, so one plus is dropped here and "+2"
    // reads as 2.
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    // Parsing into 64 bits lets the range test below see values too big for 32 bits; still larger
    // ones come back as an error. Comparing `end` with the end of the field refuses trailing
    // characters, as in "3x".
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Gives one part more than there are separators, keeping empty ones: "a||b" gives three parts, and
// empty text gives one empty part. A trailing separator therefore counts as a further part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// The rotation takes the low two bits and the type those above: type 3 with rotation 2 gives 3 x 4
// + 2 = 14.
std::uint8_t ToByte(TileType type, TileRotation rotation) {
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
        // Undoes ToByte: 14 >> 2 is type 3 and 14 & 3 is rotation 2. The shift can yield types up
        // to 63.
        tiles[k / 3][k % 3] = std::make_shared<Tile>(static_cast<TileType>(bytes[k] >> 2),
                                                     static_cast<TileRotation>(bytes[k] & 3));
    }
    return tiles;
}

std::string BoardSerializer::ToText(const TileGrid& tiles) {
    std::string text;
    for (std::size_t k = 0; k < RecordSize; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        if (!tile)
            throw std::invalid_argument("cannot save an empty board cell");
        if (k > 0)
            text += '|';
        text += TileTypeMethods::Name(tile->Type);
        text += ',';
        text += RotationMethods::Name(tile->Rotation);
    }
    return text;
}

std::optional<TileGrid> BoardSerializer::FromText(std::string_view text, std::string& why,
                                                  Fields fields) {
    // Clearing first keeps a message from an earlier call from surviving a success or an empty
    // text.
    why.clear();
    if (text.empty())
        return std::nullopt;
    const std::vector<std::string_view> parts = Split(text, '|');
    if (parts.size() != RecordSize) {
        why = std::to_string(parts.size()) + " parts instead of 9";
        return std::nullopt;
    }
    TileGrid tiles;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::vector<std::string_view> typeAndRotation = Split(parts[k], ',');
        if (typeAndRotation.size() < 2) {
            why = "part " + std::to_string(k + 1) + " is not \"type,rotation\"";
            return std::nullopt;
        }
        const std::optional<std::int32_t> type =
            ParseEnumField(typeAndRotation[0], TileTypeMethods::Names());
        const std::optional<std::int32_t> rotation =
            ParseEnumField(typeAndRotation[1], RotationMethods::Names());
        // Lenient reading passes over this test: fields after the second are ignored and an
        // unreadable one becomes 0 below. Numbers outside the enumerations pass in both modes and
        // are left to CheckTiles.
        if (fields == Fields::Exact && (!type || !rotation || typeAndRotation.size() > 2)) {
            why = "part " + std::to_string(k + 1) + ", " + QuotedText(parts[k]) + ", names no tile";
            return std::nullopt;
        }
        tiles[k / 3][k % 3] =
            std::make_shared<Tile>(static_cast<TileType>(type.value_or(0)),
                                   static_cast<TileRotation>(rotation.value_or(0)));
    }
    // Only a board the game could have made may reach the board: anything else would fail
    // later, far from the damaged text.
    if (const std::optional<BoardRefusal> refusal = Board::CheckTiles(tiles)) {
        why = std::string(Describe(*refusal));
        return std::nullopt;
    }
    return tiles;
}

}  // namespace nt
