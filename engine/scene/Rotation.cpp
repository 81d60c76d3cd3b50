/*
 * Blends two orientations by weighting both quaternions along the arc between them and scaling the
 * sum back to unit length.
 */
#include "engine/scene/Rotation.h"

#include <cmath>

namespace nt {

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    const float dot = Quaternion::Dot(a, b);
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal orientations: the straight blend is exact enough and avoids 0 / 0.
    if (std::fabs(dot) < 0.9995f) {
        // With dot 0 and t 0.5, the angle is 90 degrees and both weights are about 0.707.
        const float angle = std::acos(dot);
        const float s = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                 wa * a.w + wb * b.w};
    const float length = std::sqrt(Quaternion::Dot(q, q));
    // Exactly opposite inputs cancel at t 0.5.
    if (length > 0.0f)
        q = {q.x / length, q.y / length, q.z / length, q.w / length};
    return q;
}

}  // namespace nt
