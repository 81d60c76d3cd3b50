#pragma once
// Quaternion helpers the scene and the tweens share.

#include "base/Quaternion.h"

namespace nt {

// The conjugate, which inverts unit quaternions only.
inline Quaternion Inverse(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, q.w};
}

// Spherical interpolation from `a` to `b` (not flipped to the shorter arc) by `t` in 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);

}  // namespace nt
