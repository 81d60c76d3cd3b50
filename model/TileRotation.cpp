#include "model/TileRotation.h"

#include <array>

#include "engine/base/ArgumentOutOfRange.h"

namespace nt {

Quaternion RotationMethods::ToQuaternion(TileRotation tileRotation) {
    const auto value = static_cast<std::int32_t>(tileRotation);
    if (value < 0 || value > 3)
        throw ArgumentOutOfRange(value);
    if (value == 0)
        return Quaternion::Identity();
    return Quaternion::Euler(0.0f, 0.0f, 90.0f * static_cast<float>(value));
}

std::string_view RotationMethods::Name(TileRotation tileRotation) {
    static constexpr std::array<std::string_view, 4> names{"Angle0", "Angle90", "Angle180",
                                                           "Angle270"};
    const auto value = static_cast<std::int32_t>(tileRotation);
    if (value < 0 || value > 3)
        throw ArgumentOutOfRange("tileRotation", value);
    return names[static_cast<std::size_t>(value)];
}

}  // namespace nt
