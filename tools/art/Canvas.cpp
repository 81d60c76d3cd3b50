/*
 * Rasterises shapes and pictures into float pixels held in premultiplied alpha, and writes the
 * result out as PNG. Painter walks the target canvas rather than the source: each pixel position
 * goes back through Placement::ToDesign, is answered there by a shape's distance or by
 * Canvas::Sample, and the result is tinted and composited over what is already there. Later calls
 * therefore land on top of earlier ones. Alpha is divided out again only in SavePng, because PNG
 * stores straight colour.
 */
#include "tools/art/Canvas.h"

#include <png.h>

#include <csetjmp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace nt::art {

namespace {

// zlib level of the written pictures: 1 keeps decoding quick and the files small.
constexpr int PngCompressionLevel = 1;

// Takes a straight source colour over a premultiplied destination, so the source is multiplied by
// its alpha here. White at alpha 0.5 with coverage 0.5 gives a = 0.25: a quarter white is added
// and three quarters of the old pixel stay.
void CompositeOver(Rgba& dst, Rgba src, float coverage) {
    const float a = src.a * coverage;
    dst.r = src.r * a + dst.r * (1.0f - a);
    dst.g = src.g * a + dst.g * (1.0f - a);
    dst.b = src.b * a + dst.b * (1.0f - a);
    dst.a = a + dst.a * (1.0f - a);
}

// The source already carries its alpha in the colour channels; multiplying by it again would
// darken soft edges.
void CompositePremultipliedOver(Rgba& dst, Rgba src) {
    dst.r = src.r + dst.r * (1.0f - src.a);
    dst.g = src.g + dst.g * (1.0f - src.a);
    dst.b = src.b + dst.b * (1.0f - src.a);
    dst.a = src.a + dst.a * (1.0f - src.a);
}

// The clamp keeps the cast in range when dividing by alpha lands slightly above 1. Rounds to
// nearest, so 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Canvas::Canvas(int width, int height)
    : _width(width),
      _height(height),
      _pixels(static_cast<std::size_t>(width * height), Rgba{0.0f, 0.0f, 0.0f, 0.0f}) {}

// Blends the four pixels whose centres surround the point. At x = 0.5 the whole horizontal weight
// falls on column 0; at x = 0 half of it falls on column -1, which is outside.
Rgba Canvas::Sample(float x, float y) const {
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    // Floor, not a plain cast: -0.5 must give -1, while a cast would give 0 and make the weight tx
    // negative.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    Rgba sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            const int px = x0 + dx;
            const int py = y0 + dy;
            if (px < 0 || py < 0 || px >= _width || py >= _height) {
                // A skipped neighbour still keeps its share of the weight, so the picture fades to
                // transparent across its border instead of repeating the edge pixel.
                continue;
            }
            const float w = (dx != 0 ? tx : 1.0f - tx) * (dy != 0 ? ty : 1.0f - ty);
            const Rgba& p = At(px, py);
            sum.r += p.r * w;
            sum.g += p.g * w;
            sum.b += p.b * w;
            sum.a += p.a * w;
        }
    }
    return sum;
}

bool Canvas::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(_width) * 4 * _height);
    for (int y = 0; y < _height; ++y) {
        std::uint8_t* row = bytes.data() + static_cast<std::size_t>(y) * 4 * _width;
        for (int x = 0; x < _width; ++x) {
            const Rgba& p = At(x, y);
            // Fully transparent pixels have no colour to recover; a factor of 0 writes them as
            // transparent black and avoids dividing by zero.
            const float inverse = p.a > 0.0f ? 1.0f / p.a : 0.0f;
            row[4 * x + 0] = ToByte(p.r * inverse);
            row[4 * x + 1] = ToByte(p.g * inverse);
            row[4 * x + 2] = ToByte(p.b * inverse);
            row[4 * x + 3] = ToByte(p.a);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "ninetiles-art: cannot write %s\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports failures by a long jump back to here.
    volatile bool saved = false;
    // Nothing with a destructor is created after this point, so a long jump skips no cleanup; the
    // byte buffer is built before it for that reason. `saved` is volatile because it changes after
    // setjmp and is read after a possible jump.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // The game decodes every picture before its first frame: rows without prediction
        // filters and light compression decode several times faster than libpng's defaults,
        // for files a few times larger.
        png_set_filter(png, 0, PNG_FILTER_NONE);
        png_set_compression_level(png, PngCompressionLevel);
        png_set_IHDR(png, info, static_cast<png_uint_32>(_width), static_cast<png_uint_32>(_height),
                     8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < _height; ++y)
            png_write_row(png, bytes.data() + static_cast<std::size_t>(y) * 4 * _width);
        png_write_end(png, nullptr);
        saved = true;
    }
    // Reached on success and on failure alike, so the libpng structures and the file are released
    // on both paths.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // fclose comes first in the condition so that it runs even when encoding failed. Its result
    // counts too, since buffered bytes may reach the disk only now.
    const bool written = std::fclose(file) == 0 && saved;
    if (!written)
        std::fprintf(stderr, "ninetiles-art: cannot write %s\n", path.c_str());
    return written;
}

// Inverse of the placement, taking its steps in reverse order: remove the position, the scale,
// then the turn. The scale must not be zero.
Vec2 Placement::ToDesign(Vec2 pixel) const {
    Vec2 d = (pixel - pixelCentre) * (1.0f / scale);
    // Undo the counter-clockwise turns one quarter at a time (y points down on screen).
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
        // With y down this is a clockwise quarter on screen: (1, 0), to the right, becomes (0, 1),
        // below. The loop bound folds negative turns into 0..3, so -1 runs three times.
        d = Vec2{-d.y, d.x};
    }
    return designCentre + d;
}

// The default Rgba is opaque white, which leaves colours unchanged when multiplied.
Painter::Painter(Canvas& canvas) : Painter(canvas, Placement{}, Rgba{}) {}

// The canvas is held by reference and must outlive the painter.
Painter::Painter(Canvas& canvas, Placement placement, Rgba tint)
    : _canvas(canvas), _placement(placement), _tint(tint) {}

void Painter::Fill(const Shape& shape, Rgba colour, float softness) const {
    const Rgba tinted{colour.r * _tint.r, colour.g * _tint.g, colour.b * _tint.b,
                      colour.a * _tint.a};
    for (int y = 0; y < _canvas.Height(); ++y) {
        for (int x = 0; x < _canvas.Width(); ++x) {
            const Vec2 design = _placement.ToDesign(
                Vec2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            // Shapes answer in design units, negative inside; scaling turns that into pixels so
            // the edge keeps its width at any placement scale.
            const float distance = shape(design) * _placement.scale;
            // With softness 1, coverage is full at half a pixel inside, 0.5 on the outline and
            // zero half a pixel outside. Softness must be above zero.
            const float coverage = std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
            if (coverage > 0.0f) {
                CompositeOver(_canvas.At(x, y), tinted, coverage);
            }
        }
    }
}

void Painter::Draw(const Canvas& picture, float scale) const {
    constexpr int Taps = 4;
    const Vec2 pictureCentre{static_cast<float>(picture.Width()) * 0.5f,
                             static_cast<float>(picture.Height()) * 0.5f};
    for (int y = 0; y < _canvas.Height(); ++y) {
        for (int x = 0; x < _canvas.Width(); ++x) {
            Rgba sum{0.0f, 0.0f, 0.0f, 0.0f};
            for (int sy = 0; sy < Taps; ++sy) {
                for (int sx = 0; sx < Taps; ++sx) {
                    const Vec2 pixel{
                        static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Taps,
                        static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Taps};
                    // The design centre is taken off again, leaving an offset from the point where
                    // the picture's centre belongs.
                    const Vec2 design = _placement.ToDesign(pixel) - _placement.designCentre;
                    const Vec2 source = pictureCentre + design * (1.0f / scale);
                    const Rgba s = picture.Sample(source.x, source.y);
                    sum.r += s.r;
                    sum.g += s.g;
                    sum.b += s.b;
                    sum.a += s.a;
                }
            }
            // Averaging premultiplied samples weights colour by opacity, so transparent pixels do
            // not bleed their colour into the edges.
            const float n = 1.0f / (Taps * Taps);
            CompositePremultipliedOver(_canvas.At(x, y),
                                       Rgba{sum.r * n * _tint.r, sum.g * n * _tint.g,
                                            sum.b * n * _tint.b, sum.a * n * _tint.a});
        }
    }
}

}  // namespace nt::art
