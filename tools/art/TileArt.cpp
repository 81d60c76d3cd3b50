#include "tools/art/TileArt.h"

namespace nt::art {
namespace {

constexpr float Half = TileSize / 2.0f;
constexpr Vec2 Centre{Half, Half};
constexpr float CornerRadius = 22.0f;
constexpr float EdgeWidth = 3.0f;
constexpr float OutlineWidth = 5.0f;

constexpr Rgba BaseGrey = Grey(0.66f);
constexpr Rgba EdgeGrey = Grey(0.48f);
constexpr Rgba OutlineGrey = Grey(0.42f);
constexpr Rgba DeepShadow = Grey(0.0f, 0.35f);
constexpr Rgba TrackWhite = Grey(1.0f);

Shape TileSquare() {
    return Box(Centre, {Half, Half}, CornerRadius);
}

// A straight track from the centre out through one side's middle, square at the side.
Shape StraightVertical() {
    return Box(Centre, {TrackHalfWidth, Half + 8.0f});
}
Shape StraightHorizontal() {
    return Box(Centre, {Half + 8.0f, TrackHalfWidth});
}
Shape HalfDown() {
    return Box({Half, Half * 1.5f + 4.0f}, {TrackHalfWidth, Half / 2.0f + 4.0f});
}

// A quarter arc around a tile corner; it meets both adjacent sides at their middles.
Shape CornerArc(Vec2 corner) {
    return Ring(corner, Half, TrackHalfWidth);
}

void DrawBase(const Painter& painter) {
    painter.Fill(TileSquare(), EdgeGrey);
    painter.Fill(Box(Centre, {Half - EdgeWidth, Half - EdgeWidth}, CornerRadius - EdgeWidth),
                 BaseGrey);
    // A faint light from the top left keeps the flat square from looking dull once tinted.
    painter.Fill(Intersect(Box(Centre, {Half - EdgeWidth, Half - EdgeWidth}, CornerRadius - 3.0f),
                           Circle({Half * 0.55f, Half * 0.45f}, Half * 1.1f)),
                 Grey(1.0f, 0.08f), 60.0f);
}

// Fills only inside the tile square, so no track or shadow spills into a neighbour.
void FillInside(const Painter& painter, const Shape& shape, Rgba colour, float softness = 1.0f) {
    painter.Fill(Intersect(shape, TileSquare()), colour, softness);
}

// Shadow, grey outline and white surface of a track.
void DrawTrack(const Painter& painter, const Shape& track) {
    FillInside(painter, Moved(Grow(track, 2.0f), {3.0f, 4.0f}), DeepShadow, 8.0f);
    FillInside(painter, Grow(track, OutlineWidth), OutlineGrey);
    FillInside(painter, track, TrackWhite);
}

void DrawBridge(const Painter& painter) {
    const auto fill = [&painter](const Shape& shape, Rgba colour, float softness = 1.0f) {
        FillInside(painter, shape, colour, softness);
    };

    // The lower track runs left to right and dives into the shade under the deck.
    DrawTrack(painter, StraightHorizontal());
    fill(Box(Centre, {52.0f, TrackHalfWidth + OutlineWidth}, 2.0f), Grey(0.22f), 2.0f);

    // The deck throws a soft shadow where it spans the lower track.
    constexpr float SpanHalf = 64.0f;
    constexpr float ParapetOuter = TrackHalfWidth + 16.0f;
    fill(Box(Centre + Vec2{5.0f, 7.0f}, {ParapetOuter + 4.0f, SpanHalf + 2.0f}, 10.0f),
         Grey(0.0f, 0.55f), 14.0f);

    // The upper track, with parapets and their posts along the span.
    fill(Grow(StraightVertical(), OutlineWidth), OutlineGrey);
    fill(Box(Centre, {ParapetOuter, SpanHalf}, 6.0f), Grey(0.36f));
    fill(Box(Centre, {ParapetOuter - 3.0f, SpanHalf - 3.0f}, 4.0f), Grey(0.90f));
    for (float y = Half - SpanHalf + 12.0f; y <= Half + SpanHalf - 11.0f; y += 20.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = Half + side * (TrackHalfWidth + 8.5f);
            fill(Box({x, y}, {2.5f, 2.5f}, 1.0f), Grey(0.45f));
        }
    }
    fill(Box(Centre, {TrackHalfWidth + 2.0f, Half + 8.0f}), Grey(0.55f));
    fill(StraightVertical(), TrackWhite);
}

}  // namespace

Shape TrackLine(TileKind kind, int track) {
    constexpr float Line = 7.0f;
    const Shape vertical = Box(Centre, {Line, Half + 8.0f});
    const Shape horizontal = Box(Centre, {Half + 8.0f, Line});
    const auto inside = [](const Shape& shape) { return Intersect(shape, TileSquare()); };
    switch (kind) {
        case TileKind::Turn:
            return inside(Ring({TileSize, TileSize}, Half, Line));
        case TileKind::Pass:
            // The game's first set joins the top and the left side, the second the others.
            return inside(track == 0 ? Ring({0.0f, 0.0f}, Half, Line)
                                     : Ring({TileSize, TileSize}, Half, Line));
        case TileKind::Fork:
            return inside(
                Union(horizontal, Box({Half, Half * 1.5f + 4.0f}, {Line, Half / 2.0f + 4.0f})));
        case TileKind::Crossing:
            return inside(Union(horizontal, vertical));
        case TileKind::Bridge:
            // Up and down first, as the game lists the bridge's tracks.
            return inside(track == 0 ? vertical : horizontal);
    }
    return inside(vertical);
}

void DrawTile(const Painter& painter, TileKind kind) {
    DrawBase(painter);
    switch (kind) {
        case TileKind::Turn:
            DrawTrack(painter, CornerArc({TileSize, TileSize}));
            break;
        case TileKind::Pass:
            DrawTrack(painter, Union(CornerArc({0.0f, 0.0f}), CornerArc({TileSize, TileSize})));
            break;
        case TileKind::Fork:
            // Fillets only where the branch meets the lower edge of the straight track.
            DrawTrack(painter,
                      Union(StraightHorizontal(),
                            SmoothUnion(HalfDown(), Box({Half, Half + 12.0f}, {Half + 8.0f, 12.0f}),
                                        48.0f)));
            break;
        case TileKind::Crossing: {
            const Shape plus = SmoothUnion(StraightHorizontal(), StraightVertical(), 40.0f);
            DrawTrack(painter, Union(plus, Circle(Centre, TrackHalfWidth + 28.0f)));
            // A turntable ring marks the hub where all four ways join.
            painter.Fill(Ring(Centre, 20.0f, 3.0f), Grey(0.78f));
            break;
        }
        case TileKind::Bridge:
            DrawBridge(painter);
            break;
    }
}

}  // namespace nt::art
