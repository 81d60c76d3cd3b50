/*
 * Computes the rectangles of four regions from the object's current size, stacking them or using
 * two columns depending on its proportions. Each region goes through PlaceInParent, which measures
 * from the parent's lower-left corner, so y grows upwards and the level bar's y is found by
 * subtracting from the height.
 */
#include "app/ScreenLayout.h"

#include <algorithm>

namespace nt {

void PlaceInParent(SceneObject& object, float x, float y, float width, float height) {
    // Anchor and pivot both at the corner make the anchored position the lower-left corner itself.
    object.SetAnchors({0.0f, 0.0f});
    object.SetPivot({0.0f, 0.0f});
    object.SetAnchoredPosition({x, y});
    // A very small window can make the computed sizes negative; they become zero.
    object.SetSize({std::max(width, 0.0f), std::max(height, 0.0f)});
}

void ScreenLayout::Layout() {
    if (!levelBar || !constraintsArea || !boardArea || !buttonBar)
        return;
    const Vector2 size = GetObject().RectSize();
    const float w = size.x;
    const float h = size.y;
    const float margin = 0.025f * std::min(w, h);

    if (h >= w * 1.15f) {
        // Upright: bars at the top and bottom, pictures below the level bar, board between.
        const float bar = std::clamp(0.085f * h, 48.0f, 0.12f * w + 48.0f);
        const float buttons = std::clamp(0.095f * h, 56.0f, 0.14f * w + 56.0f);
        // At 400 by 800 the margin is 10, the bar 68 and the buttons 76, so middle is 636, the
        // board 380 and the pictures 246 high.
        const float middle = h - bar - buttons - 2.0f * margin;
        float board = std::min(w - 2.0f * margin, middle * 0.72f);
        const float pictures = middle - board - margin;
        board = std::min(board, middle - pictures - margin);
        PlaceInParent(*levelBar, margin, h - margin - bar, w - 2.0f * margin, bar);
        PlaceInParent(*constraintsArea, margin, h - margin - bar - pictures, w - 2.0f * margin,
                      pictures);
        const float boardY = buttons + margin + (middle - pictures - margin - board) * 0.5f;
        PlaceInParent(*boardArea, (w - board) * 0.5f, boardY, board, board);
        PlaceInParent(*buttonBar, margin, margin, w - 2.0f * margin, buttons - margin);
        return;
    }

    // Wide: the board fills the left square, the column on the right holds the rest.
    const float board = std::min(h - 2.0f * margin, w * 0.58f);
    const float columnX = margin + board + margin;
    const float columnW = w - columnX - margin;
    const float bar = std::clamp(0.13f * h, 44.0f, 120.0f);
    const float buttons = std::clamp(0.15f * h, 52.0f, 130.0f);
    PlaceInParent(*boardArea, margin, (h - board) * 0.5f, board, board);
    PlaceInParent(*levelBar, columnX, h - margin - bar, columnW, bar);
    PlaceInParent(*buttonBar, columnX, margin, columnW, buttons);
    // Four margins part the three stacked regions from each other and the edges: at 1000 by 600,
    // 600 - 78 - 90 - 60 leaves 372.
    PlaceInParent(*constraintsArea, columnX, margin + buttons + margin, columnW,
                  h - bar - buttons - 4.0f * margin);
}

}  // namespace nt
