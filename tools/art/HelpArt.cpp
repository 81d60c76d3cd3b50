/*
 * Paints four small instruction pictures, each on its own blank canvas of one shared size. Two
 * helpers map a design square onto a pixel centre and a side length, so the picture functions
 * think in canvas pixels and leave the scaling to them. Later drawing lands over earlier drawing,
 * so the order of calls is the layering. The rules picture alone needs a font and can come back
 * empty.
 */
#include "tools/art/HelpArt.h"

#include <cmath>
#include <numbers>

#include "tools/art/EmojiArt.h"
#include "tools/art/Glyphs.h"
#include "tools/art/PlayGlyphs.h"
#include "tools/art/TileArt.h"

namespace nt::art {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// The colours the game tints with: the first levels' green and the hint's red.
constexpr Rgba LevelGreen = FromBytes(136, 212, 76);
constexpr Rgba HintRed{0.96f, 0.36f, 0.36f, 1.0f};
constexpr Rgba White = Grey(1.0f);

Canvas Blank() {
    return Canvas(HelpPictureWidth, HelpPictureHeight);
}

// The scale is side over TileSize, so a side of 92 shrinks the 256-unit tile to about 0.36.
void Tile(Canvas& canvas, TileKind kind, Vec2 centre, float side, Rgba tint, int quarterTurns = 0) {
    Placement place;
    place.designCentre = Vec2{TileSize / 2.0f, TileSize / 2.0f};
    place.pixelCentre = centre;
    place.scale = side / TileSize;
    place.quarterTurns = quarterTurns;
    DrawTile(Painter(canvas, place, tint), kind);
}

// A glyph of the GlyphSize square (or of `designSize`) drawn `side` pixels wide.
void Glyph(Canvas& canvas, const Shape& shape, Vec2 centre, float side, Rgba tint,
           Vec2 designSize = {GlyphSize, GlyphSize}) {
    Placement place;
    place.designCentre = designSize * 0.5f;
    place.pixelCentre = centre;
    // Only the width sets the scale, which keeps the proportions: the 128 x 64 arrow at side 100
    // comes out 100 x 50 pixels.
    place.scale = side / designSize.x;
    Painter(canvas, place, tint).Fill(shape, White);
}

}  // namespace

Canvas HelpSwapPicture() {
    Canvas canvas = Blank();
    Tile(canvas, TileKind::Turn, {64.0f, 104.0f}, 92.0f, LevelGreen);
    Tile(canvas, TileKind::Fork, {192.0f, 104.0f}, 92.0f, LevelGreen, 1);
    // One arc over both tiles with a head at each end: the two change places.
    const Vec2 centre{128.0f, 118.0f};
    // Angles grow clockwise with y down, so the sweep from -Pi + 0.62 to -0.62 passes -Pi / 2 and
    // peaks above the tiles, at y = 118 - 92 = 26.
    Painter(canvas).Fill(CurvedArrow(centre, 92.0f, -Pi + 0.62f, -0.62f, 7.0f, true), White);
    return canvas;
}

Canvas HelpTurnPicture() {
    Canvas canvas = Blank();
    const Vec2 centre{128.0f, 84.0f};
    Tile(canvas, TileKind::Turn, centre, 92.0f, LevelGreen);
    Painter(canvas).Fill(CurvedArrow(centre, 70.0f, -Pi + 0.3f, -0.35f, 7.0f, false), White);
    return canvas;
}

std::optional<Canvas> HelpRulesPicture(const std::string& emojiFont) {
    Canvas canvas = Blank();
    const char32_t animals[2][2] = {{U'\U0001F41F', U'\U0001F431'}, {U'\U0001F436', U'\U0001F430'}};
    for (int row = 0; row < 2; ++row) {
        const float y = 44.0f + 74.0f * static_cast<float>(row);
        for (int side = 0; side < 2; ++side) {
            const std::optional<Canvas> animal = RenderEmoji(emojiFont, animals[row][side], 128);
            // One animal that fails to render abandons the whole picture, so no half-filled rule
            // is returned.
            if (!animal)
                return std::nullopt;
            Placement place;
            place.pixelCentre = {side == 0 ? 40.0f : 216.0f, y};
            Painter(canvas, place, Rgba{}).Draw(*animal, 0.48f);
        }
        // The first rule holds and shows in the level's colour; the second forbids a path.
        Glyph(canvas, ArrowGlyph(), {128.0f, y}, 100.0f, row == 0 ? LevelGreen : White,
              {128.0f, 64.0f});
        // Drawn after the arrow so that the sign lies on top of it.
        if (row == 1)
            Glyph(canvas, ForbiddenGlyph(), {128.0f, y}, 64.0f, White);
    }
    return canvas;
}

Canvas HelpHintPicture() {
    Canvas canvas = Blank();
    Glyph(canvas, HintGlyph(), {46.0f, 80.0f}, 96.0f, FromBytes(255, 226, 120));
    const TileKind row[3] = {TileKind::Pass, TileKind::Turn, TileKind::Crossing};
    for (int i = 0; i < 3; ++i) {
        // The index doubles as the number of quarter turns: 0, 1 and 2 from left to right.
        Tile(canvas, row[i], {122.0f + 58.0f * static_cast<float>(i), 80.0f}, 54.0f,
             i == 1 ? HintRed : LevelGreen, i);
    }
    return canvas;
}

}  // namespace nt::art
