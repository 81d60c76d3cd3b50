#pragma once
// The five kinds of tile and the rotations each may take.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/TileRotation.h"

namespace nt {

enum class TileType : std::int32_t {
    Turn = 0,
    Pass = 1,
    Fork = 2,
    Crossing = 3,
    Bridge = 4,
};

// The rotations each type may take, as shared arrays whose order is the order of the moves
// and of the solver: Turn and Fork take all four; a Pass turned by 180 degrees joins the same
// sides as unturned, so it takes two; Crossing and Bridge look the same in every orientation.
// GetPossibleRotations returns the array itself, not a copy, and throws
// ArgumentOutOfRange("type") outside 0..4, as CanRotate does.
class TileTypeMethods {
  public:
    static const std::vector<TileRotation>& AllRotations();
    static const std::vector<TileRotation>& TwoRotations();
    static const std::vector<TileRotation>& NoRotations();
    static const std::vector<TileRotation>& GetPossibleRotations(TileType type);
    static bool CanRotate(TileType type);

    // The same sets as bit masks, 0 for a type outside the enumeration, for checks of many
    // stored tiles at once; IsAllowed is false rather than failing for any value outside.
    static std::uint8_t RotationMask(TileType type);
    static bool IsAllowed(TileType type, TileRotation rotation);

    // The member names in value order: the one table behind the saved text form and
    // ToString. Name throws ArgumentOutOfRange("type") outside 0..4.
    static const std::array<std::string_view, 5>& Names();
    static std::string_view Name(TileType type);
};

}  // namespace nt
