/*
 * Turns a label into one text command at its object's world centre, or into none when the text is
 * empty.
 */
#include "engine/ui/TextLabel.h"

#include "engine/scene/SceneObject.h"

namespace nt {

void TextLabel::AppendDraws(DrawList& out) const {
    if (text.empty())
        return;
    TextDraw draw;
    draw.text = text;
    draw.center = GetObject().WorldCenter();
    draw.pixelHeight = pixelHeight;
    draw.color = color;
    out.emplace_back(std::move(draw));
}

}  // namespace nt
