#pragma once
// Rotation quaternion; the game only turns things about the axis out of the screen (z).

#include <cmath>

#include "base/Vector.h"

namespace nt {

// A unit quaternion (x, y, z, w).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {}; }

    // Builds an orientation from Euler angles in degrees, applied about z, then x, then y.
    // Positive z turns counter-clockwise on screen.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees) {
        const Quaternion qx = AxisAngle(1, xDegrees);
        const Quaternion qy = AxisAngle(2, yDegrees);
        const Quaternion qz = AxisAngle(3, zDegrees);
        return qy * qx * qz;
    }

    // Hamilton product: applying `b` first, then `a`.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // True when both describe the same orientation within `tolerance` (q and -q are the same).
    static bool SameOrientation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-5f) {
        return 1.0f - std::fabs(Dot(a, b)) <= tolerance;
    }

    // The angle of a rotation about z, in degrees in (-180, 180].
    float AngleZDegrees() const {
        constexpr float kDegrees = 57.29577951308232f;
        float angle = 2.0f * std::atan2(z, w) * kDegrees;
        while (angle > 180.0f)
            angle -= 360.0f;
        while (angle <= -180.0f)
            angle += 360.0f;
        return angle;
    }

    Vector3 Rotate(const Vector3& v) const {
        const Quaternion p{v.x, v.y, v.z, 0.0f};
        const Quaternion conj{-x, -y, -z, w};
        const Quaternion r = (*this) * p * conj;
        return {r.x, r.y, r.z};
    }

  private:
    static Quaternion AxisAngle(int axis, float degrees) {
        constexpr float kHalfRadians = 3.14159265358979f / 360.0f;
        const float s = std::sin(degrees * kHalfRadians);
        const float c = std::cos(degrees * kHalfRadians);
        return {axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, axis == 3 ? s : 0.0f, c};
    }
};

}  // namespace nt
