#pragma once
// Small 2D and 3D vectors of floats.

#include <cmath>

namespace nt {

// A point or offset in the plane.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// A point or offset in space; the board lives in the z = 0 plane.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
    constexpr Vector2 XY() const { return {x, y}; }
};

}  // namespace nt
