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

// Shadow, grey outline and white surface of a track, all kept inside the tile square.
void DrawTrack(const Painter& painter, const Shape& track) {
    const Shape inside = TileSquare();
    painter.Fill(Intersect(Moved(Grow(track, 2.0f), {3.0f, 4.0f}), inside), DeepShadow, 8.0f);
    painter.Fill(Intersect(Grow(track, OutlineWidth), inside), OutlineGrey);
    painter.Fill(Intersect(track, inside), TrackWhite);
}

void DrawBridge(const Painter& painter) {
    // The lower track runs left to right and dives into the shade under the deck.
    DrawTrack(painter, StraightHorizontal());
    painter.Fill(Box(Centre, {52.0f, TrackHalfWidth + OutlineWidth}, 2.0f), Grey(0.22f), 2.0f);

    // The deck throws a soft shadow where it spans the lower track.
    constexpr float SpanHalf = 64.0f;
    constexpr float ParapetOuter = TrackHalfWidth + 16.0f;
    painter.Fill(Box(Centre + Vec2{5.0f, 7.0f}, {ParapetOuter + 4.0f, SpanHalf + 2.0f}, 10.0f),
                 Grey(0.0f, 0.55f), 14.0f);

    // The upper track, with parapets along the span.
    painter.Fill(Grow(StraightVertical(), OutlineWidth), OutlineGrey);
    painter.Fill(Box(Centre, {ParapetOuter, SpanHalf}, 6.0f), Grey(0.36f));
    painter.Fill(Box(Centre, {ParapetOuter - 3.0f, SpanHalf - 3.0f}, 4.0f), Grey(0.90f));
    for (float y = Half - SpanHalf + 12.0f; y <= Half + SpanHalf - 11.0f; y += 20.0f) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = Half + side * (TrackHalfWidth + 8.5f);
            painter.Fill(Box({x, y}, {2.5f, 2.5f}, 1.0f), Grey(0.45f));
        }
    }
    painter.Fill(Box(Centre, {TrackHalfWidth + 2.0f, Half + 8.0f}), Grey(0.55f));
    painter.Fill(StraightVertical(), TrackWhite);
}

}  // namespace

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
