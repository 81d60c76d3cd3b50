#include "tools/art/PlayGlyphs.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/art/Glyphs.h"

namespace nt::art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Stroke = 8.0f;

// The point of a circle at an angle (clockwise on screen from the +x axis).
Vec2 OnCircle(Vec2 centre, float radius, float angle) {
    return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
}

// A solid arrowhead whose tip lies at `tip`, pointing along the unit vector `along`.
Shape Head(Vec2 tip, Vec2 along, float length, float halfWidth) {
    const Vec2 across{-along.y, along.x};
    const Vec2 base = tip - along * length;
    return Polygon({tip, base + across * halfWidth, base - across * halfWidth}, 2.0f);
}

Shape Mirrored(Shape shape) {
    return [shape = std::move(shape)](Vec2 p) { return shape({GlyphSize - p.x, p.y}); };
}

}  // namespace

Shape UndoGlyph() {
    // The shaft leaves the head to the right, turns down round a half circle and comes back
    // a little, like a hand waving the move away.
    const Vec2 centre{74.0f, 72.0f};
    const float radius = 26.0f;
    Shape shaft = Union(Box({58.0f, centre.y - radius}, {16.0f, Stroke}),
                        Arc(centre, radius, Stroke, -Pi / 2.0f, Pi / 2.0f));
    shaft = Union(std::move(shaft),
                  Segment({74.0f, centre.y + radius}, {56.0f, centre.y + radius}, Stroke));
    return Union(std::move(shaft), Head({16.0f, centre.y - radius}, {-1.0f, 0.0f}, 30.0f, 22.0f));
}

Shape RedoGlyph() {
    return Mirrored(UndoGlyph());
}

Shape DiscGlyph() {
    return Circle({GlyphSize / 2.0f, GlyphSize / 2.0f}, GlyphSize / 2.0f);
}

Shape CurvedArrow(Vec2 centre, float radius, float from, float to, float halfWidth, bool bothEnds) {
    const float headLength = 4.0f * halfWidth;
    // The heads sit on the circle's tangents, clockwise at the end and against it at the start;
    // the stroke stops short so that their points stay sharp.
    const float inset = 0.5f * headLength / radius;
    const auto head = [&](float angle, float direction) {
        const Vec2 along = Vec2{-std::sin(angle), std::cos(angle)} * direction;
        return Head(OnCircle(centre, radius, angle) + along * (0.5f * headLength), along,
                    headLength, 2.8f * halfWidth);
    };
    Shape arrow = Union(Arc(centre, radius, halfWidth, bothEnds ? from + inset : from, to - inset),
                        head(to, 1.0f));
    if (bothEnds)
        arrow = Union(std::move(arrow), head(from, -1.0f));
    return arrow;
}

Shape RestartGlyph() {
    const float from = -Pi / 2.0f + 0.35f;
    return CurvedArrow({64.0f, 68.0f}, 38.0f, from, from + 2.0f * Pi - 1.0f, Stroke, false);
}

Shape HelpGlyph() {
    const Vec2 centre{64.0f, 46.0f};
    const float radius = 24.0f;
    const float end = 2.0f * Pi + 0.55f;
    const Vec2 hookEnd = OnCircle(centre, radius, end);
    return Union(
        Union(Arc(centre, radius, 10.0f, Pi - 0.15f, end), Segment(hookEnd, {64.0f, 84.0f}, 10.0f)),
        Circle({64.0f, 108.0f}, 11.0f));
}

Shape LockGlyph() {
    Shape body = Box({64.0f, 82.0f}, {34.0f, 28.0f}, 7.0f);
    // A keyhole cut through the body.
    body = Subtract(std::move(body),
                    Union(Circle({64.0f, 76.0f}, 8.0f), Box({64.0f, 90.0f}, {4.0f, 10.0f}, 2.0f)));
    const Vec2 top{64.0f, 50.0f};
    Shape shackle =
        Union(Arc(top, 22.0f, Stroke, Pi, 2.0f * Pi),
              Union(Box({42.0f, 54.0f}, {Stroke, 6.0f}), Box({86.0f, 54.0f}, {Stroke, 6.0f})));
    return Union(std::move(body), std::move(shackle));
}

Shape CheckGlyph() {
    return Union(Segment({26.0f, 66.0f}, {52.0f, 92.0f}, 11.0f),
                 Segment({52.0f, 92.0f}, {104.0f, 36.0f}, 11.0f));
}

Shape StarGlyph() {
    const Vec2 centre{GlyphSize / 2.0f, GlyphSize / 2.0f + 4.0f};
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 58.0f : 24.0f;
        points.push_back(OnCircle(centre, radius, -Pi / 2.0f + static_cast<float>(i) * Pi / 5.0f));
    }
    return Polygon(std::move(points), 3.0f);
}

Shape CellRingGlyph() {
    const Vec2 middle{GlyphSize / 2.0f, GlyphSize / 2.0f};
    return Subtract(Box(middle, {64.0f, 64.0f}, 24.0f), Box(middle, {56.0f, 56.0f}, 17.0f));
}

namespace {
constexpr Vec2 MarkCentre{128.0f, 128.0f};
constexpr float MarkRadius = 110.0f;
}  // namespace

Shape TraceOriginGlyph() {
    return Ring(MarkCentre, MarkRadius - 4.0f, 12.0f);
}

Shape TraceJoinedGlyph() {
    return Ring(MarkCentre, MarkRadius, 6.0f);
}

Shape TraceApartGlyph() {
    constexpr int Dots = 12;
    Shape dots = Circle({MarkCentre.x + MarkRadius, MarkCentre.y}, 8.0f);
    for (int i = 1; i < Dots; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / Dots;
        dots = Union(dots, Circle({MarkCentre.x + MarkRadius * std::cos(angle),
                                   MarkCentre.y + MarkRadius * std::sin(angle)},
                                  8.0f));
    }
    return dots;
}

}  // namespace nt::art
