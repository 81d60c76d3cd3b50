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
    std::string text;
    Color color{1, 1, 1, 1};
    // Height of a line in canvas pixels.
    float pixelHeight = 32.0f;

    // An empty text draws nothing.
    void AppendDraws(DrawList& out) const override;
};

}  // namespace nt
