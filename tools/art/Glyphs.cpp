#include "tools/art/Glyphs.h"

#include "tools/art/PlayGlyphs.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace nt::art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr Vec2 Middle{GlyphSize / 2.0f, GlyphSize / 2.0f};

Shape Triangle(float direction) {
    // Points right for +1 and left for -1, its weight centred on the square's middle.
    const auto at = [direction](float x, float y) { return Vec2{Middle.x + direction * x, y}; };
    return Polygon({at(-22.0f, 28.0f), at(34.0f, 64.0f), at(-22.0f, 100.0f)}, 8.0f);
}

Shape UnionOf(std::vector<Shape> parts) {
    Shape all = std::move(parts.front());
    for (std::size_t i = 1; i < parts.size(); ++i) {
        all = Union(std::move(all), std::move(parts[i]));
    }
    return all;
}

// The same mark in each corner of a tile cue, `inset` from both sides, so that a quarter turn
// of the tile leaves the picture as it was. `mark` gets the point and the way into the tile.
Shape InEveryCorner(float inset, const std::function<Shape(Vec2, Vec2)>& mark) {
    const float far = TileCueSize - inset;
    std::vector<Shape> parts;
    for (const Vec2 corner :
         {Vec2{inset, inset}, Vec2{far, inset}, Vec2{far, far}, Vec2{inset, far}}) {
        const Vec2 inwards{corner.x < TileCueSize / 2.0f ? 1.0f : -1.0f,
                           corner.y < TileCueSize / 2.0f ? 1.0f : -1.0f};
        parts.push_back(mark(corner, inwards));
    }
    return UnionOf(std::move(parts));
}

}  // namespace

Shape ArrowGlyph() {
    return Union(Box({44.0f, 32.0f}, {36.0f, 11.0f}, 4.0f),
                 Polygon({{70.0f, 7.0f}, {121.0f, 32.0f}, {70.0f, 57.0f}}, 3.0f));
}

Shape ForbiddenGlyph() {
    const float reach = 40.0f;
    return Union(Ring(Middle, 53.0f, 7.0f),
                 Segment(Middle - Vec2{reach, reach}, Middle + Vec2{reach, reach}, 6.5f));
}

Shape PanelGlyph() {
    // Drawn large so that stretched behind a card its corners stay smooth.
    return Box({128.0f, 128.0f}, {128.0f, 128.0f}, 44.0f);
}

Shape PreviousGlyph() {
    return Triangle(-1.0f);
}

Shape NextGlyph() {
    return Triangle(1.0f);
}

Shape MusicGlyph() {
    constexpr float Tilt = -0.45f;
    return UnionOf({Ellipse({38.0f, 96.0f}, {17.0f, 12.0f}, Tilt),
                    Ellipse({90.0f, 86.0f}, {17.0f, 12.0f}, Tilt),
                    Box({51.5f, 63.0f}, {4.5f, 33.0f}), Box({103.5f, 53.0f}, {4.5f, 33.0f}),
                    Polygon({{47.0f, 28.0f}, {108.0f, 16.0f}, {108.0f, 34.0f}, {47.0f, 46.0f}})});
}

Shape SoundGlyph() {
    const Vec2 mouth{64.0f, 64.0f};
    return UnionOf({Polygon({{18.0f, 48.0f},
                             {38.0f, 48.0f},
                             {62.0f, 26.0f},
                             {62.0f, 102.0f},
                             {38.0f, 80.0f},
                             {18.0f, 80.0f}},
                            4.0f),
                    Arc(mouth, 20.0f, 5.0f, -0.8f, 0.8f), Arc(mouth, 38.0f, 5.0f, -0.85f, 0.85f)});
}

Shape HintGlyph() {
    const Vec2 glass{64.0f, 56.0f};
    Shape bulb = SmoothUnion(
        Circle(glass, 27.0f),
        Polygon({{49.0f, 74.0f}, {79.0f, 74.0f}, {75.0f, 90.0f}, {53.0f, 90.0f}}, 2.0f), 10.0f);
    // A glint cut out of the glass tells a bulb from a plain blob.
    bulb = Subtract(std::move(bulb), Arc(glass, 17.0f, 3.5f, 1.15f * Pi, 1.45f * Pi));
    std::vector<Shape> parts{std::move(bulb), Box({64.0f, 98.0f}, {13.0f, 3.5f}, 3.0f),
                             Box({64.0f, 108.0f}, {9.0f, 3.5f}, 3.0f)};
    for (const float degrees : {-160.0f, -125.0f, -90.0f, -55.0f, -20.0f}) {
        const float a = degrees * Pi / 180.0f;
        const Vec2 along{std::cos(a), std::sin(a)};
        parts.push_back(Segment(glass + along * 36.0f, glass + along * 47.0f, 3.5f));
    }
    return UnionOf(std::move(parts));
}

Shape RateGlyph() {
    const Vec2 centre{64.0f, 68.0f};
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 54.0f : 22.0f;
        const float a = -Pi / 2.0f + static_cast<float>(i) * Pi / 5.0f;
        points.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return Polygon(std::move(points), 4.0f);
}

Shape CloseGlyph() {
    return Union(Segment({34.0f, 34.0f}, {94.0f, 94.0f}, 10.0f),
                 Segment({94.0f, 34.0f}, {34.0f, 94.0f}, 10.0f));
}

namespace {

// The cursor's strokes run this far inside the cell's edge, over the gap between two tiles and
// the tile's own rim, so that a dark halo fits around them.
constexpr float CursorInset = 16.0f;
constexpr float CursorHalfWidth = 8.0f;
constexpr float CursorSide = 256.0f;

}  // namespace

Shape CursorGlyph() {
    constexpr float Near = CursorInset;
    constexpr float Far = CursorSide - CursorInset;
    constexpr float Arm = 62.0f;
    std::vector<Shape> arms;
    for (const float x : {Near, Far}) {
        for (const float y : {Near, Far}) {
            const float alongX = x == Near ? Arm : -Arm;
            const float alongY = y == Near ? Arm : -Arm;
            arms.push_back(Segment({x, y}, {x + alongX, y}, CursorHalfWidth));
            arms.push_back(Segment({x, y}, {x, y + alongY}, CursorHalfWidth));
        }
    }
    return UnionOf(std::move(arms));
}

Shape CarryGlyph() {
    constexpr Vec2 Centre{CursorSide / 2.0f, CursorSide / 2.0f};
    constexpr float Half = CursorSide / 2.0f - CursorInset;
    // A little heavier than the brackets: the carried tile is what the player watches.
    constexpr float HalfWidth = CursorHalfWidth * 1.25f;
    return Subtract(Box(Centre, {Half + HalfWidth, Half + HalfWidth}, 24.0f),
                    Box(Centre, {Half - HalfWidth, Half - HalfWidth}, 24.0f - 2.0f * HalfWidth));
}

Shape SettingsGlyph() {
    constexpr int Teeth = 8;
    std::vector<Shape> parts{Circle(Middle, 36.0f)};
    for (int i = 0; i < Teeth; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Pi / static_cast<float>(Teeth);
        const Vec2 along{std::cos(a), std::sin(a)};
        const Vec2 across{-along.y, along.x};
        // A tooth narrows outwards, like a real cog's.
        parts.push_back(Polygon(
            {Middle + along * 28.0f + across * 12.0f, Middle + along * 50.0f + across * 8.0f,
             Middle + along * 50.0f - across * 8.0f, Middle + along * 28.0f - across * 12.0f},
            3.0f));
    }
    return Subtract(UnionOf(std::move(parts)), Circle(Middle, 15.0f));
}

Shape FullscreenGlyph() {
    std::vector<Shape> corners;
    for (const float x : {-1.0f, 1.0f}) {
        for (const float y : {-1.0f, 1.0f}) {
            const Vec2 tip = Middle + Vec2{x * 40.0f, y * 40.0f};
            // An arrowhead in each corner, its stem reaching back towards the middle.
            corners.push_back(
                Polygon({tip, tip - Vec2{x * 26.0f, 0.0f}, tip - Vec2{0.0f, y * 26.0f}}, 3.0f));
            corners.push_back(
                Segment(tip - Vec2{x * 8.0f, y * 8.0f}, tip - Vec2{x * 24.0f, y * 24.0f}, 5.0f));
        }
    }
    return UnionOf(std::move(corners));
}

Shape PaletteGlyph() {
    Shape board = Ellipse({64.0f, 66.0f}, {52.0f, 42.0f}, -0.25f);
    // The thumb hole opens towards the lower right, as on a painter's palette.
    board = Subtract(std::move(board), Circle({84.0f, 84.0f}, 10.0f));
    board = Subtract(std::move(board), Circle({100.0f, 100.0f}, 16.0f));
    for (const Vec2 dab : {Vec2{38.0f, 64.0f}, Vec2{52.0f, 40.0f}, Vec2{80.0f, 40.0f}})
        board = Subtract(std::move(board), Circle(dab, 9.0f));
    return board;
}

Shape MotionGlyph() {
    std::vector<Shape> parts{Circle({84.0f, 64.0f}, 22.0f)};
    // Each line's height and where it starts; all end short of the ball.
    constexpr std::pair<float, float> Lines[] = {{44.0f, 36.0f}, {64.0f, 20.0f}, {84.0f, 36.0f}};
    for (const auto& [y, from] : Lines)
        parts.push_back(Segment({from, y}, {54.0f, y}, 5.0f));
    return UnionOf(std::move(parts));
}

Shape TileFitsCue() {
    // A stud in each corner, as if the tile were fixed in place: far enough in to stay clear
    // of the picture's rounded corners, far enough out to stay clear of the track.
    return InEveryCorner(40.0f, [](Vec2 centre, Vec2) { return Circle(centre, 11.5f); });
}

Shape TileHintCue() {
    constexpr float Reach = 17.0f;
    constexpr float HalfWidth = 7.5f;
    return InEveryCorner(40.0f, [](Vec2 centre, Vec2) {
        return Union(
            Segment(centre - Vec2{Reach, Reach}, centre + Vec2{Reach, Reach}, HalfWidth),
            Segment(centre + Vec2{-Reach, Reach}, centre + Vec2{Reach, -Reach}, HalfWidth));
    });
}

Shape RuleMetCue() {
    const Shape tick = Union(Segment({36.0f, 66.0f}, {56.0f, 86.0f}, 8.0f),
                             Segment({56.0f, 86.0f}, {94.0f, 44.0f}, 8.0f));
    return Subtract(Circle(Middle, 54.0f), tick);
}

Shape RuleNotMetCue() {
    return Ring(Middle, 47.0f, 7.0f);
}

Shape StruckThrough(Shape glyph) {
    Shape stroke = Segment({20.0f, 20.0f}, {108.0f, 108.0f}, 6.0f);
    return Union(Subtract(std::move(glyph), Grow(stroke, 6.0f)), stroke);
}

std::span<const CommandGlyph> CommandGlyphs() {
    static constexpr CommandGlyph Glyphs[] = {
        {"button_previous.png", PreviousGlyph},
        {"button_next.png", NextGlyph},
        {"undo.png", UndoGlyph},
        {"redo.png", RedoGlyph},
        {"restart.png", RestartGlyph},
        {"hint.png", HintGlyph},
        {"help.png", HelpGlyph},
        {"music_on.png", MusicGlyph},
        {"sound_on.png", SoundGlyph},
        {"rate.png", RateGlyph},
        {"settings.png", SettingsGlyph},
    };
    return Glyphs;
}

}  // namespace nt::art
