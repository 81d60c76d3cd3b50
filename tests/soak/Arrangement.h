#pragma once
// The test's own reading of a board: the saved "tiles" text, the solution records, and the
// rules every board must keep, written independently of the game's model code.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nt::test {

// One cell as the saved text and the solution records describe it.
struct CellTile {
    // Tile type value: 0 Turn, 1 Pass, 2 Fork, 3 Crossing, 4 Bridge.
    int type = 0;
    // Rotation value: quarter turns counter-clockwise, 0 … 3.
    int rotation = 0;
    // Same type and rotation.
    bool operator==(const CellTile&) const = default;
};

// Nine cells, row-major from the bottom row: cell [row][column] is entry 3 × row + column.
using Arrangement = std::array<CellTile, 9>;

// The type names in value order, as the saved text spells them.
extern const std::array<const char*, 5> TypeNames;

// Reads the text form exactly as the game writes it ("Turn,Angle0|…", nine entries); none
// for anything else.
std::optional<Arrangement> ParseTiles(const std::string& text);
// Writes the text form.
std::string FormatTiles(const Arrangement& tiles);
// Empty when `tiles` holds three turns, two passes, two forks, a crossing and a bridge, each
// at a rotation its type allows; otherwise what is wrong.
std::string TileSetProblem(const Arrangement& tiles);
// Quarter turns that bring a tile of `type` from `from` to `to` with clockwise taps.
int TapsBetween(int type, int from, int to);
// Number of cells whose tiles differ in type or rotation.
int Difference(const Arrangement& a, const Arrangement& b);

// The generated resources: NT_RESOURCE_DIR from the environment, else the build's folder.
std::string ResourceDir();
// Every record of `Solutions/level<number>` under the resources (number = index + 1).
std::vector<Arrangement> ReadSolutions(int levelNumber);
// The 9-byte records of `bytes` (type × 4 + rotation per cell); a trailing run is ignored.
std::vector<Arrangement> ReadRecords(std::span<const std::uint8_t> bytes);

}  // namespace nt::test
