#pragma once
// A floating-point RGBA picture and the painter that fills shapes into it with anti-aliasing.

#include <string>
#include <vector>

#include "tools/art/Shape.h"

namespace nt::art {

// A straight (not premultiplied) colour, channels 0..1.
struct Rgba {
    float r = 1.0f;  // red
    float g = 1.0f;  // green
    float b = 1.0f;  // blue
    float a = 1.0f;  // opacity
};

// Opaque grey of the given lightness.
constexpr Rgba Grey(float level, float alpha = 1.0f) {
    return {level, level, level, alpha};
}
// Colour from 8-bit channels.
constexpr Rgba FromBytes(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

// Pixels in premultiplied alpha, row 0 at the top.
class Canvas {
  public:
    // A fully transparent picture.
    Canvas(int width, int height);

    // Width in pixels.
    int Width() const { return _width; }
    // Height in pixels.
    int Height() const { return _height; }
    // Premultiplied pixel at (x, y); x and y must be inside the picture.
    Rgba& At(int x, int y) { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    // Premultiplied pixel at (x, y), read-only.
    const Rgba& At(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    // Bilinear premultiplied sample at a continuous position (pixel centres at +0.5); transparent
    // outside the picture.
    Rgba Sample(float x, float y) const;

    // Writes the picture as an 8-bit RGBA PNG; false (with a message on stderr) on failure.
    bool SavePng(const std::string& path) const;

  private:
    int _width;
    int _height;
    std::vector<Rgba> _pixels;
};

// Maps design units to pixels: scale, then turn, then place.
struct Placement {
    Vec2 designCentre{0.0f, 0.0f};  // the design point that lands on pixelCentre
    Vec2 pixelCentre{0.0f, 0.0f};   // where it lands, in pixels
    float scale = 1.0f;             // pixels per design unit
    int quarterTurns = 0;           // counter-clockwise quarter turns on screen

    // Design position drawn at the given pixel position.
    Vec2 ToDesign(Vec2 pixel) const;
};

// Draws shapes into a canvas through a placement, multiplying every colour by a tint.
class Painter {
  public:
    // A painter that draws design units one-to-one onto pixels, untinted.
    explicit Painter(Canvas& canvas);
    // A painter with its own placement and tint.
    Painter(Canvas& canvas, Placement placement, Rgba tint);

    // Composites `colour` over the canvas wherever `shape` is; `softness` is the edge width in
    // pixels (1 for a crisp anti-aliased edge, more for shadows and glows).
    void Fill(const Shape& shape, Rgba colour, float softness = 1.0f) const;

    // Composites a picture over the canvas, its centre at the placement's design centre, scaled
    // by `scale` design units per source pixel; sampled 4 x 4 per pixel to filter it down.
    void Draw(const Canvas& picture, float scale) const;

  private:
    Canvas& _canvas;
    Placement _placement;
    Rgba _tint;
};

}  // namespace nt::art
