/*
 * Turns an image into one sprite command, sized by DrawnSize and placed by its object.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace nt {

Vector2 Image::DrawnSize() const {
    const Vector2 rect = GetObject().RectSize();
    if (!preserveAspect || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f)
        return rect;
    // The smaller ratio fits both sides: a 200 x 100 picture in a 100 x 100 rectangle scales by
    // 0.5 to 100 x 50.
    const float scale = std::min(rect.x / sprite.size.x, rect.y / sprite.size.y);
    return sprite.size * scale;
}

void Image::AppendDraws(DrawList& out) const {
    const SceneObject& object = GetObject();
    SpriteDraw draw;
    draw.texture = sprite.texture;
    draw.center = object.WorldCenter();
    draw.size = DrawnSize();
    draw.rotationDegrees = object.Rotation().AngleZDegrees();
    draw.tint = color;
    out.emplace_back(draw);
}

}  // namespace nt
