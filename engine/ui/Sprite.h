#pragma once
// A picture an image shows: a loaded texture and its pixel size.

#include "base/Vector.h"
#include "engine/platform/Renderer.h"

namespace nt {

// A loaded picture; the default sprite has no texture and draws a plain rectangle.
struct Sprite {
    // The renderer's texture, 0 for none.
    TextureId texture = 0;
    // Pixel size of the picture; (0, 0) when unknown (placeholder or none).
    Vector2 size;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace nt
