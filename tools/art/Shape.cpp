/*
 * Builds pictures as functions from a point to a signed distance. The primitives capture their
 * parameters by value, and the combining functions move their operands into a new function, so a
 * finished shape owns everything it needs and can outlive its inputs. Nothing is computed until a
 * point is passed in; the call then runs down through the nested shapes.
 */
#include "tools/art/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace nt::art {
namespace {

float Length(Vec2 v) {
    return std::hypot(v.x, v.y);
}
float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

Shape Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return Length(p - centre) - radius; };
}

// The box is folded into one quadrant and shrunk by the corner radius, which is subtracted again
// at the end. With half size 10 and radius 0, a point 13 right and 14 down gives q = (3, 4) and
// distance 5.
Shape Box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
    return [=](Vec2 p) {
        const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + cornerRadius,
                     std::abs(p.y - centre.y) - halfSize.y + cornerRadius};
        const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    };
}

// The two ends must differ, since the projection divides by the squared length.
Shape Segment(Vec2 from, Vec2 to, float halfWidth) {
    return [=](Vec2 p) {
        const Vec2 pa = p - from;
        const Vec2 ba = to - from;
        const float t = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Length(pa - ba * t) - halfWidth;
    };
}

Shape Ring(Vec2 centre, float radius, float halfWidth) {
    return [=](Vec2 p) { return std::abs(Length(p - centre) - radius) - halfWidth; };
}

Shape Arc(Vec2 centre, float radius, float halfWidth, float fromAngle, float toAngle) {
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    const Vec2 capA = centre + Vec2{std::cos(fromAngle), std::sin(fromAngle)} * radius;
    const Vec2 capB = centre + Vec2{std::cos(toAngle), std::sin(toAngle)} * radius;
    // fmod keeps the sign of its input, so adding a turn and reducing again brings the span into 0
    // to 2 Pi: from 3 to -3 gives about 0.28. A full turn becomes 0, so a closed band needs Ring.
    const float span = std::fmod(std::fmod(toAngle - fromAngle, twoPi) + twoPi, twoPi);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        const float angle = std::atan2(d.y, d.x);
        const float along = std::fmod(std::fmod(angle - fromAngle, twoPi) + twoPi, twoPi);
        if (along <= span) {
            return std::abs(Length(d) - radius) - halfWidth;
        }
        // Beyond the sweep the nearer end point decides, which makes the round caps.
        return std::min(Length(p - capA), Length(p - capB)) - halfWidth;
    };
}

Shape Ellipse(Vec2 centre, Vec2 radii, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float smaller = std::min(radii.x, radii.y);
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        const Vec2 local{(d.x * c + d.y * s) / radii.x, (-d.x * s + d.y * c) / radii.y};
        // Exact along the shorter axis and too small along the longer: with radii 20 and 10, a
        // point 10 past the long end gives 5.
        return (Length(local) - 1.0f) * smaller;
    };
}

// Needs at least three points, with no two neighbours equal, because each edge's squared length is
// a divisor.
Shape Polygon(std::vector<Vec2> points, float rounding) {
    return [points = std::move(points), rounding](Vec2 p) {
        float nearest = Dot(p - points[0], p - points[0]);
        float sign = 1.0f;
        // Starting j at the last point includes the closing edge.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
            const Vec2 e = points[j] - points[i];
            const Vec2 w = p - points[i];
            const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            nearest = std::min(nearest, Dot(b, b));
            // Crossing-number test, folded into the edge loop.
            const bool c1 = p.y >= points[i].y;
            const bool c2 = p.y < points[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Each edge crossed by a level ray from the point flips the sign, so either winding
            // order works.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
                sign = -sign;
            }
        }
        return sign * std::sqrt(nearest) - rounding;
    };
}

Shape Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Shape SmoothUnion(Shape a, Shape b, float radius) {
    return [a = std::move(a), b = std::move(b), radius](Vec2 p) {
        const float da = a(p);
        const float db = b(p);
        // Where both distances are equal h is 1 and the result drops by a quarter of the radius,
        // 12 for a radius of 48. Once they differ by the radius or more, this is a plain union.
        // The radius must be above zero.
        const float h = std::max(radius - std::abs(da - db), 0.0f) / radius;
        return std::min(da, db) - h * h * radius * 0.25f;
    };
}

Shape Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

Shape Subtract(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Shape Grow(Shape shape, float amount) {
    return [shape = std::move(shape), amount](Vec2 p) { return shape(p) - amount; };
}

Shape Moved(Shape shape, Vec2 offset) {
    // The point moves back by the offset, which shifts the shape forward.
    return [shape = std::move(shape), offset](Vec2 p) { return shape(p - offset); };
}

}  // namespace nt::art
