/*
 * Turns boards into text and back, reads them from packed solution bytes, and checks or compares
 * them. A board is a plain array of type and rotation numbers, and the name and count tables here
 * are indexed by those numbers, so their order is part of the text form and of the rules. The
 * readers only decode: ParseTiles accepts well-formed text and ReadRecords takes bytes as they
 * come, so a board from either still has to pass TileSetProblem before its tile counts and
 * rotations can be relied on.
 */
#include "tests/soak/Arrangement.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace nt::test {

const std::array<const char*, 5> TypeNames = {"Turn", "Pass", "Fork", "Crossing", "Bridge"};

namespace {

constexpr std::array<const char*, 4> RotationNames = {"Angle0", "Angle90", "Angle180", "Angle270"};
// How many tiles of each type a board holds.
constexpr std::array<int, 5> TileCounts = {3, 2, 2, 1, 1};
// How many rotations each type allows, starting at Angle0.
constexpr std::array<int, 5> RotationCounts = {4, 2, 4, 1, 1};

template <std::size_t N>
std::optional<int> IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Arrangement> ParseTiles(const std::string& text) {
    Arrangement tiles{};
    std::size_t cell = 0;
    std::size_t begin = 0;
    while (true) {
        // With no bar left, `bar` is npos and the length below becomes huge; substr cuts it at the
        // end of the text, which yields the last entry.
        const std::size_t bar = text.find('|', begin);
        const std::string entry = text.substr(begin, bar - begin);
        const std::size_t comma = entry.find(',');
        // Tested before the write below, so a tenth entry is refused rather than stored past the
        // array. Empty text or a trailing bar gives an entry without a comma and ends here too.
        if (cell >= tiles.size() || comma == std::string::npos)
            return std::nullopt;
        const auto type = IndexOf(TypeNames, entry.substr(0, comma));
        const auto rotation = IndexOf(RotationNames, entry.substr(comma + 1));
        if (!type || !rotation)
            return std::nullopt;
        tiles[cell++] = {*type, *rotation};
        if (bar == std::string::npos)
            break;
        begin = bar + 1;
    }
    if (cell != tiles.size())
        return std::nullopt;
    return tiles;
}

std::string FormatTiles(const Arrangement& tiles) {
    std::string text;
    for (const CellTile& tile : tiles) {
        if (!text.empty())
            text += '|';
        // at() throws for a type or rotation outside its table, negative values included, since
        // the cast makes them huge.
        text += std::string(TypeNames.at(static_cast<std::size_t>(tile.type))) + "," +
                RotationNames.at(static_cast<std::size_t>(tile.rotation));
    }
    return text;
}

std::string TileSetProblem(const Arrangement& tiles) {
    std::array<int, 5> counts{};
    for (std::size_t cell = 0; cell < tiles.size(); ++cell) {
        const CellTile& tile = tiles[cell];
        // The type has to be in range before it indexes the tables below; a record byte can decode
        // to a type as high as 63.
        if (tile.type < 0 || tile.type >= 5)
            return "cell " + std::to_string(cell) + " has type value " + std::to_string(tile.type);
        const auto type = static_cast<std::size_t>(tile.type);
        ++counts[type];
        if (tile.rotation < 0 || tile.rotation >= RotationCounts[type]) {
            return "cell " + std::to_string(cell) + " holds a " + TypeNames[type] +
                   " at rotation " + std::to_string(tile.rotation);
        }
    }
    if (counts != TileCounts) {
        std::ostringstream problem;
        problem << "tile counts";
        for (int count : counts)
            problem << ' ' << count;
        return problem.str();
    }
    return {};
}

// Depends on how many rotations the type allows: with four, a Turn going from 0 to 1 takes (0 - 1)
// % 4 = -1, then 3 taps, while 3 to 1 takes 2. The added 4 is needed because % keeps the minus
// sign.
int TapsBetween(int type, int from, int to) {
    const int count = RotationCounts.at(static_cast<std::size_t>(type));
    if (count == 1)
        return 0;
    if (count == 2)
        return from == to ? 0 : 1;
    // A clockwise tap lowers the angle by a quarter turn.
    return ((from - to) % 4 + 4) % 4;
}

int Difference(const Arrangement& a, const Arrangement& b) {
    int differing = 0;
    for (std::size_t cell = 0; cell < a.size(); ++cell)
        differing += a[cell] == b[cell] ? 0 : 1;
    return differing;
}

std::string ResourceDir() {
    if (const char* dir = std::getenv("NT_RESOURCE_DIR"))
        return dir;
    return NT_BUILD_RESOURCE_DIR;
}

std::vector<Arrangement> ReadSolutions(int levelNumber) {
    std::ifstream in(ResourceDir() + "/Solutions/level" + std::to_string(levelNumber),
                     std::ios::binary);
    // A file that cannot be opened reads as no bytes, so the result is an empty list and not an
    // error.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    return ReadRecords(bytes);
}

std::vector<Arrangement> ReadRecords(std::span<const std::uint8_t> bytes) {
    std::vector<Arrangement> solutions;
    for (std::size_t start = 0; start + 9 <= bytes.size(); start += 9) {
        Arrangement tiles{};
        for (std::size_t cell = 0; cell < 9; ++cell) {
            const std::uint8_t byte = bytes[start + cell];
            // The low two bits are the rotation and the rest the type: byte 9 gives type 2 and
            // rotation 1, a Fork at Angle90.
            tiles[cell] = {byte >> 2, byte & 3};
        }
        solutions.push_back(tiles);
    }
    return solutions;
}

}  // namespace nt::test
