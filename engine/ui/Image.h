#pragma once
// A picture (or plain rectangle) filling its object's rectangle.

#include "base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Drawable.h"
#include "engine/ui/Sprite.h"

namespace nt {

// Draws `sprite` over the object's rectangle, at its world centre and world rotation, tinted by
// `color`. `enabled` (from Component) shows or hides it; a hidden image takes no pointer hits.
class Image : public Component, public IDrawable {
  public:
    // The default sprite draws a plain rectangle in `color`.
    Sprite sprite;
    // Tint, alpha included.
    Color color{1, 1, 1, 1};
    // When false, the pointer passes through this image to what lies below.
    bool raycastTarget = true;
    // Fits the picture into the rectangle, centred, keeping its aspect ratio.
    bool preserveAspect = false;

    void AppendDraws(DrawList& out) const override;
    // The rectangle, or the picture fitted into it with preserveAspect.
    Vector2 DrawnSize() const;
};

}  // namespace nt
