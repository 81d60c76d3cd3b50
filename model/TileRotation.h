#pragma once
// The four orientations a tile can be laid in.

#include <array>
#include <cstdint>
#include <string_view>

namespace nt {

// Each step is a quarter turn counter-clockwise on screen.
enum class TileRotation : std::int32_t {
    Angle0 = 0,
    Angle90 = 1,
    Angle180 = 2,
    Angle270 = 3,
};

// The member names in value order: the one table behind the saved text form and ToString.
// Name throws ArgumentOutOfRange("tileRotation") outside 0..3.
class RotationMethods {
  public:
    static const std::array<std::string_view, 4>& Names();
    static std::string_view Name(TileRotation tileRotation);
};

}  // namespace nt
