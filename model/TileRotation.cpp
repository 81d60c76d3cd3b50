#include "model/TileRotation.h"

#include <array>

#include "model/EnumRange.h"

namespace nt {

std::string_view RotationMethods::Name(TileRotation tileRotation) {
    static constexpr std::array<std::string_view, 4> names{"Angle0", "Angle90", "Angle180",
                                                           "Angle270"};
    return names[CheckedIndex(tileRotation, 4, "tileRotation")];
}

}  // namespace nt
