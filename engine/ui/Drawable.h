#pragma once
// What a drawing component contributes to the frame.

#include <variant>
#include <vector>

#include "engine/platform/Renderer.h"

namespace nt {

using DrawItem = std::variant<SpriteDraw, TextDraw>;
// A frame's commands in drawing order.
using DrawList = std::vector<DrawItem>;

// Lets the frame loop skip drawing a frame that would show the same picture.
bool SameDraws(const DrawList& a, const DrawList& b);

// Implemented by components that draw something (images, text labels).
class IDrawable {
  public:
    virtual ~IDrawable() = default;
    // Called only for enabled components.
    virtual void AppendDraws(DrawList& out) const = 0;
};

}  // namespace nt
