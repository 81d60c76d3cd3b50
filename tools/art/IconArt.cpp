#include "tools/art/IconArt.h"

#include <array>

#include "tools/art/TileArt.h"

namespace nt::art {
namespace {

struct IconTile {
    TileKind kind;     // which track
    int quarterTurns;  // counter-clockwise quarter turns, as the game rotates tiles
};

// A closed network in which every inner edge meets track with track, top row first.
constexpr std::array<IconTile, 9> Board{{
    {TileKind::Turn, 0},
    {TileKind::Fork, 0},
    {TileKind::Turn, 3},
    {TileKind::Fork, 1},
    {TileKind::Bridge, 0},
    {TileKind::Fork, 3},
    {TileKind::Turn, 1},
    {TileKind::Fork, 2},
    {TileKind::Turn, 2},
}};

// The three difficulty colours of the levels.
constexpr std::array<Rgba, 3> Tints{FromBytes(136, 212, 76), FromBytes(251, 203, 74),
                                    FromBytes(176, 141, 213)};

}  // namespace

void DrawIcon(Canvas& canvas, IconShape shape) {
    const float side = static_cast<float>(canvas.Width());
    const bool maskable = shape == IconShape::Maskable;
    // The safe zone of a maskable icon is the circle of 80 % of its side; a board of 56 % of
    // the side keeps its corners inside it.
    const float unit = side / 256.0f * (maskable ? 0.56f / (212.0f / 256.0f) : 1.0f);
    const float offset = maskable ? (side - 256.0f * unit) / 2.0f : 0.0f;
    Placement whole;
    whole.scale = side / 256.0f;
    const Painter background(canvas, whole, Rgba{});
    if (maskable) {
        background.Fill(Box({128.0f, 128.0f}, {128.0f, 128.0f}, 0.0f), FromBytes(44, 60, 98));
    } else {
        background.Fill(Box({128.0f, 128.0f}, {128.0f, 128.0f}, 48.0f), FromBytes(30, 42, 70));
        background.Fill(Box({128.0f, 128.0f}, {122.0f, 122.0f}, 43.0f), FromBytes(44, 60, 98));
    }

    constexpr float Margin = 22.0f;
    constexpr float Gap = 4.0f;
    constexpr float Cell = (256.0f - 2.0f * Margin - 2.0f * Gap) / 3.0f;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const IconTile& tile = Board[static_cast<std::size_t>(row * 3 + column)];
            Placement place;
            place.designCentre = Vec2{TileSize / 2.0f, TileSize / 2.0f};
            place.pixelCentre =
                Vec2{Margin + Cell / 2.0f + static_cast<float>(column) * (Cell + Gap),
                     Margin + Cell / 2.0f + static_cast<float>(row) * (Cell + Gap)} *
                    unit +
                Vec2{offset, offset};
            place.scale = Cell / TileSize * unit;
            place.quarterTurns = tile.quarterTurns;
            DrawTile(Painter(canvas, place, Tints[static_cast<std::size_t>((row + column) % 3)]),
                     tile.kind);
        }
    }
}

}  // namespace nt::art
