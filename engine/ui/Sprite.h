#pragma once
// A picture an image shows: a loaded texture and its pixel size.

#include "base/Vector.h"
#include "engine/platform/Renderer.h"

namespace nt {

// The default sprite has no texture and draws a plain rectangle.
struct Sprite {
    TextureId texture = 0;
    // Pixel size of the picture; (0, 0) when unknown: the placeholder or no picture.
    Vector2 size;
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace nt
