#pragma once
// The five kinds of tile and the rotations each may take.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/TileRotation.h"

namespace nt {

// The kind of track printed on a tile.
enum class TileType : std::int32_t {
    Turn = 0,
    Pass = 1,
    Fork = 2,
    Crossing = 3,
    Bridge = 4,
};

// Helpers for TileType: the allowed rotations per type, in the order moves and the solver use.
class TileTypeMethods {
  public:
    // Angle0, Angle90, Angle180, Angle270: the rotations of Turn and Fork.
    static const std::vector<TileRotation>& AllRotations();
    // Angle0, Angle90: a Pass turned by 180 degrees joins the same sides as unturned.
    static const std::vector<TileRotation>& TwoRotations();
    // Angle0 only: Crossing and Bridge look the same in every orientation.
    static const std::vector<TileRotation>& NoRotations();
    // The shared rotation array of `type` (not a copy); throws ArgumentOutOfRange("type").
    static const std::vector<TileRotation>& GetPossibleRotations(TileType type);
    // True when `type` has more than one possible rotation.
    static bool CanRotate(TileType type);
    // Bit r is set when rotation r is one of the possible rotations of `type`; 0 for a value
    // outside the enumeration. Checks of many tiles at once read it instead of the arrays.
    static std::uint8_t RotationMask(TileType type);
    // True when `rotation` is one of the possible rotations of `type` (false for bad types).
    static bool IsAllowed(TileType type, TileRotation rotation);
    // The member names in value order, as the saved text form writes them.
    static const std::array<std::string_view, 5>& Names();
    // The member name of `type`; throws ArgumentOutOfRange("type").
    static std::string_view Name(TileType type);
};

}  // namespace nt
