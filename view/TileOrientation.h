#pragma once
// The on-screen orientation of a tile rotation. Only the board view turns tile objects, so the
// model keeps its rotations as plain steps and the engine's quaternions stay out of it.

#include <cstdint>

#include "base/ArgumentOutOfRange.h"
#include "base/Quaternion.h"
#include "model/TileRotation.h"

namespace nt {

// Identity for Angle0, else Euler (0, 0, 90 x value) degrees: positive angles turn
// counter-clockwise on screen, as the rotation steps do. Throws ArgumentOutOfRange without a
// parameter name outside 0..3.
inline Quaternion ToQuaternion(TileRotation tileRotation) {
    const auto value = static_cast<std::int32_t>(tileRotation);
    if (value < 0 || value > 3)
        throw ArgumentOutOfRange(value);
    if (value == 0)
        return Quaternion::Identity();
    return Quaternion::Euler(0.0f, 0.0f, 90.0f * static_cast<float>(value));
}

}  // namespace nt
