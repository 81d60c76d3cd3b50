#include "model/TileRotation.h"

#include <array>

#include "model/EnumRange.h"

namespace nt {

Quaternion RotationMethods::ToQuaternion(TileRotation tileRotation) {
    const std::size_t value = CheckedIndex(tileRotation, 4, "");
    if (value == 0)
        return Quaternion::Identity();
    return Quaternion::Euler(0.0f, 0.0f, 90.0f * static_cast<float>(value));
}

std::string_view RotationMethods::Name(TileRotation tileRotation) {
    static constexpr std::array<std::string_view, 4> names{"Angle0", "Angle90", "Angle180",
                                                           "Angle270"};
    return names[CheckedIndex(tileRotation, 4, "tileRotation")];
}

}  // namespace nt
