#pragma once
// The four orientations a tile can be laid in.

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
    // The enumeration member name ("Angle0" ...); throws ArgumentOutOfRange("tileRotation").
    static std::string_view Name(TileRotation tileRotation);
};

}  // namespace nt
