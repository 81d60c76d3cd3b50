#include "app/RowLayout.h"

#include <algorithm>

#include "app/ScreenLayout.h"

namespace nt {

void RowLayout::Layout() {
    SceneObject& row = GetObject();
    const std::size_t n = row.ChildCount();
    if (n == 0)
        return;
    auto weight = [&](std::size_t i) { return i < weights.size() ? weights[i] : 1.0f; };
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        total += weight(i);
    const Vector2 size = row.RectSize();
    float x = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& child = row.GetChild(i);
        const float cell = size.x * weight(i) / total;
        if (auto* label = child.GetComponent<TextLabel>()) {
            PlaceInParent(child, x, 0.0f, cell, size.y);
            label->pixelHeight = textFill * size.y;
        } else {
            const float side = std::min(fill * size.y, 0.9f * cell);
            PlaceInParent(child, x + 0.5f * (cell - side), 0.5f * (size.y - side), side, side);
        }
        x += cell;
    }
}

}  // namespace nt
