#pragma once
// Drawing of pictures and text, in engine coordinates (origin lower-left, y up).

#include <cstdint>
#include <string>

#include "base/Color.h"
#include "base/Vector.h"

namespace nt {

// A loaded picture; 0 is no picture.
using TextureId = std::uint32_t;

// One picture drawn as a rectangle centred at `center`, turned counter-clockwise by
// `rotationDegrees` about that centre, multiplied by `tint` (alpha included). A texture of 0
// draws a plain rectangle in the tint.
struct SpriteDraw {
    TextureId texture = 0;
    Vector2 center;
    Vector2 size;
    float rotationDegrees = 0.0f;
    Color tint{1, 1, 1, 1};
};

// One line of text centred at `center`, `pixelHeight` tall, in `color`.
struct TextDraw {
    std::string text;
    Vector2 center;
    float pixelHeight = 32.0f;
    Color color{1, 1, 1, 1};
};

class IRenderer {
  public:
    virtual ~IRenderer() = default;
    // In world units; the scene's root rectangle.
    virtual Vector2 CanvasSize() const = 0;
    // `resourcePath` as "art/tile_turn.png". A missing or damaged picture is logged and gives
    // a placeholder id that still draws, as a plain rectangle.
    virtual TextureId LoadTexture(const std::string& resourcePath) = 0;
    // (0, 0) for the placeholder.
    virtual Vector2 TextureSize(TextureId texture) const = 0;
    // A frame is BeginFrame, the draws (later ones cover earlier ones), then EndFrame, which
    // shows it.
    virtual void BeginFrame(Color clear) = 0;
    virtual void Draw(const SpriteDraw& sprite) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;
};

}  // namespace nt
