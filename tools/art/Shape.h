#pragma once
// Signed-distance shapes: the vocabulary every picture of the game is drawn with.

#include <functional>
#include <vector>

namespace nt::art {

// A point or offset in the picture's own design units (x right, y down).
struct Vec2 {
    float x = 0.0f;  // rightwards
    float y = 0.0f;  // downwards
};

// Component-wise sum.
constexpr Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
// Component-wise difference.
constexpr Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
// Scaling by a number.
constexpr Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}

// A signed distance: negative inside, positive outside, in design units.
using Shape = std::function<float(Vec2)>;

// A filled disc.
Shape Circle(Vec2 centre, float radius);
// An axis-aligned box with rounded corners (corner radius 0 gives sharp corners).
Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0.0f);
// A straight stroke between two points with round caps.
Shape Segment(Vec2 from, Vec2 to, float halfWidth);
// A full circular band.
Shape Ring(Vec2 centre, float radius, float halfWidth);
// A circular band between two angles (radians, clockwise on screen from the +x axis), round caps.
Shape Arc(Vec2 centre, float radius, float halfWidth, float fromAngle, float toAngle);
// An ellipse turned by an angle (radians, clockwise on screen); the distance is approximate.
Shape Ellipse(Vec2 centre, Vec2 radii, float angle);
// A closed polygon; a positive rounding grows it outwards with rounded corners.
Shape Polygon(std::vector<Vec2> points, float rounding = 0.0f);

// Everything inside either shape.
Shape Union(Shape a, Shape b);
// Union whose seam is filleted over about `radius` units.
Shape SmoothUnion(Shape a, Shape b, float radius);
// Everything inside both shapes.
Shape Intersect(Shape a, Shape b);
// Everything inside `a` but not inside `b`.
Shape Subtract(Shape a, Shape b);
// The shape grown (positive) or shrunk (negative) by `amount` units.
Shape Grow(Shape shape, float amount);
// The shape moved by `offset`.
Shape Moved(Shape shape, Vec2 offset);

}  // namespace nt::art
