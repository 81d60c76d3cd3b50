#pragma once
// One line of text centred in its object's rectangle.

#include <string>

#include "base/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Drawable.h"

namespace nt {

// Draws `text` centred on the object's rectangle. Takes no pointer hits.
class TextLabel : public Component, public IDrawable {
  public:
    // The text shown.
    std::string text;
    // Its colour.
    Color color{1, 1, 1, 1};
    // Height of a line in canvas pixels.
    float pixelHeight = 32.0f;

    // Draws the label (nothing for an empty text).
    void AppendDraws(DrawList& out) const override;
};

}  // namespace nt
