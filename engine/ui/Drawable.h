#pragma once
// What a drawing component contributes to the frame.

#include <variant>
#include <vector>

#include "engine/platform/Renderer.h"

namespace nt {

// One drawing command of a frame.
using DrawItem = std::variant<SpriteDraw, TextDraw>;
// The commands of a frame in drawing order.
using DrawList = std::vector<DrawItem>;

// True when both lists draw the same picture.
bool SameDraws(const DrawList& a, const DrawList& b);

// Implemented by components that draw something (images, text labels).
class IDrawable {
  public:
    virtual ~IDrawable() = default;
    // Appends this component's commands; called only for enabled components of active objects.
    virtual void AppendDraws(DrawList& out) const = 0;
};

}  // namespace nt
