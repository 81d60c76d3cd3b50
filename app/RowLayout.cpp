/*
 * Shares out a row's width by weight and places the children from left to right.
 */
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
    // A total of zero would make the division below meaningless, so the children stay where they
    // are.
    if (total <= 0.0f)
        return;
    const Vector2 size = row.RectSize();
    float unit = size.x / total;
    // The cap applies to the width of weight 1. Four equal cells in a 400 by 50 row get 100 each;
    // with widestCell 1.5 they get 75, and x starts at 50.
    if (widestCell > 0.0f)
        unit = std::min(unit, widestCell * size.y);
    float x = 0.5f * (size.x - unit * total);
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& child = row.GetChild(i);
        const float cell = unit * weight(i);
        auto* label = child.GetComponent<TextLabel>();
        if (label != nullptr || child.GetComponent<RowLayout>() != nullptr) {
            PlaceInParent(child, x, 0.0f, cell, size.y);
            if (label != nullptr)
                label->pixelHeight = textFill * size.y;
        } else {
            // A narrow cell shrinks the square to keep a gap between neighbours.
            const float side = std::min(fill * size.y, 0.9f * cell);
            PlaceInParent(child, x + 0.5f * (cell - side), 0.5f * (size.y - side), side, side);
        }
        x += cell;
    }
}

}  // namespace nt
