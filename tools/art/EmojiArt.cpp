/*
 * Turns one glyph of a colour font into a square picture. SDL_ttf renders the glyph at the font's
 * own bitmap size, CroppedGlyph trims the empty border and premultiplies the pixels, and
 * Painter::Draw resamples the rest into the middle of the result. Cropping comes before scaling so
 * that the visible drawing, not the glyph's surrounding space, decides size and centring. SDL_ttf
 * must be initialised by the caller beforehand.
 */
#include "tools/art/EmojiArt.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace nt::art {
namespace {

// The font holds a single bitmap strike of this many pixels; asking for it avoids rescaling
// inside the font engine, we filter the bitmap down ourselves.
constexpr int StrikeSize = 109;
// Space kept free around the animal so neighbouring pictures never touch.
constexpr float MarginFraction = 0.04f;

// The glyph bitmap as a premultiplied canvas cropped to its visible pixels.
std::optional<Canvas> CroppedGlyph(SDL_Surface* glyph) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
    auto alphaAt = [&](int x, int y) { return bytes[y * rgba->pitch + 4 * x + 3]; };
    // The bounds start inside out, so the first visible pixel sets all four. If none is found,
    // right stays at -1, which is the test for an empty glyph below.
    int left = rgba->w;
    int right = -1;
    int top = rgba->h;
    int bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
            if (alphaAt(x, y) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    // Both bounds are inclusive, hence the + 1: columns 10 to 19 make a width of 10.
    Canvas cropped(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const std::uint8_t* p = bytes + y * rgba->pitch + 4 * x;
            const float a = static_cast<float>(p[3]) / 255.0f;
            cropped.At(x - left, y - top) =
                Rgba{static_cast<float>(p[0]) / 255.0f * a, static_cast<float>(p[1]) / 255.0f * a,
                     static_cast<float>(p[2]) / 255.0f * a, a};
        }
    }
    SDL_FreeSurface(rgba);
    return cropped;
}

}  // namespace

std::optional<Canvas> RenderEmoji(const std::string& fontPath, char32_t codePoint, int size) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), StrikeSize);
    if (font == nullptr) {
        std::fprintf(stderr, "ninetiles-art: cannot open %s: %s\n", fontPath.c_str(),
                     TTF_GetError());
        return std::nullopt;
    }
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codePoint),
                                                   SDL_Color{255, 255, 255, 255});
    // The rendered surface is independent of the font, so the font can be closed before the glyph
    // is checked, covering both outcomes.
    TTF_CloseFont(font);
    if (glyph == nullptr) {
        std::fprintf(stderr, "ninetiles-art: cannot render U+%X: %s\n",
                     static_cast<unsigned>(codePoint), TTF_GetError());
        return std::nullopt;
    }
    std::optional<Canvas> cropped = CroppedGlyph(glyph);
    SDL_FreeSurface(glyph);
    if (!cropped) {
        std::fprintf(stderr, "ninetiles-art: U+%X has no visible pixels\n",
                     static_cast<unsigned>(codePoint));
        return std::nullopt;
    }
    const float side = static_cast<float>(size);
    const float room = side * (1.0f - 2.0f * MarginFraction);
    // The longer side fills the room and the other keeps its proportion. For size 256 the room is
    // 235.52 pixels, so a 128 x 100 crop is scaled by 1.84.
    const float scale = room / static_cast<float>(std::max(cropped->Width(), cropped->Height()));
    Canvas picture(size, size);
    Placement centred;
    // The placement keeps its scale of 1 and design centre of (0, 0), so design units are output
    // pixels and the scale passed to Draw alone sets the size.
    centred.pixelCentre = Vec2{side / 2.0f, side / 2.0f};
    Painter(picture, centred, Rgba{}).Draw(*cropped, scale);
    return picture;
}

}  // namespace nt::art
