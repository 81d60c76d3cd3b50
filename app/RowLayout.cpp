/*
 * Places a row's children left to right and, with collapseHidden on, does so again when the set of
 * shown ones changes. Layout records what it saw in _shown and Update compares the children with
 * that record each frame, so an unchanged row costs only the comparison.
 */
#include "app/RowLayout.h"

#include <algorithm>

#include "app/ScreenLayout.h"
#include "game/ActiveButton.h"

namespace nt {

namespace {

// A label or a row always shows; a button shows while its picture does.
bool IsShown(const SceneObject& child) {
    if (child.GetComponent<TextLabel>() != nullptr || child.GetComponent<RowLayout>() != nullptr)
        return true;
    const Image* picture = FindButtonImage(child);
    return picture == nullptr || picture->enabled;
}

}  // namespace

void RowLayout::Update() {
    if (!collapseHidden)
        return;
    const SceneObject& row = GetObject();
    bool changed = row.ChildCount() != _shown.size();
    for (std::size_t i = 0; !changed && i < _shown.size(); ++i)
        changed = IsShown(row.GetChild(i)) != _shown[i];
    if (changed)
        Layout();
}

void RowLayout::Layout() {
    SceneObject& row = GetObject();
    const std::size_t n = row.ChildCount();
    // Recorded before the early returns, so an empty or fully hidden row still matches its record
    // and Update does not lay it out every frame.
    _shown.assign(n, true);
    for (std::size_t i = 0; collapseHidden && i < n; ++i)
        _shown[i] = IsShown(row.GetChild(i));
    if (n == 0)
        return;
    auto weight = [&](std::size_t i) {
        if (!_shown[i])
            return 0.0f;
        return i < weights.size() ? weights[i] : 1.0f;
    };
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        total += weight(i);
    // With no weight to share out, stop before the division by zero; the children keep their
    // rectangles.
    if (total <= 0.0f)
        return;
    const Vector2 size = row.RectSize();
    float unit = size.x / total;
    // Three shown buttons in a 600 by 100 row: at the default widestCell the cell drops from 200
    // to 160, and the row starts at x = 60.
    if (collapseHidden)
        unit = std::min(unit, widestCell * size.y);
    float x = 0.5f * (size.x - unit * total);
    for (std::size_t i = 0; i < n; ++i) {
        if (!_shown[i])
            continue;
        SceneObject& child = row.GetChild(i);
        const float cell = unit * weight(i);
        auto* label = child.GetComponent<TextLabel>();
        if (label != nullptr || child.GetComponent<RowLayout>() != nullptr) {
            PlaceInParent(child, x, 0.0f, cell, size.y);
            if (label != nullptr)
                label->pixelHeight = textFill * size.y;
        } else {
            const float side = std::min(fill * size.y, 0.9f * cell);
            PlaceInParent(child, x + 0.5f * (cell - side), 0.5f * (size.y - side), side, side);
        }
        x += cell;
    }
}

}  // namespace nt
