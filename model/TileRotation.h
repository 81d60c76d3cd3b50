#pragma once
// The four orientations a tile can be laid in.

#include <array>
#include <cstdint>
#include <string_view>

namespace nt {

// Orientation of a tile; each step is a quarter turn counter-clockwise on screen.
enum class TileRotation : std::int32_t {
    Angle0 = 0,
    Angle90 = 1,
    Angle180 = 2,
    Angle270 = 3,
};

// Helpers for TileRotation.
class RotationMethods {
  public:
    // The member names in value order, as the saved text form writes them.
    static const std::array<std::string_view, 4>& Names();
    // The member name of `tileRotation`; throws ArgumentOutOfRange("tileRotation").
    static std::string_view Name(TileRotation tileRotation);
};

}  // namespace nt
