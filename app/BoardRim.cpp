/*
 * Computes the board, its frame, the animals and their rings from the shorter side of the
 * rectangle, so everything scales together. It runs at start and again on each size change, and
 * keeps no state between runs.
 */
#include "app/BoardRim.h"

#include <algorithm>

#include "app/ScreenLayout.h"
#include "model/Animal.h"

namespace nt {

void BoardRim::Layout() {
    const Vector2 size = GetObject().RectSize();
    const float side = std::min(size.x, size.y);
    const float animal = AnimalFraction * side;
    const float gap = 0.18f * animal;
    // A side of 1000 gives animals of 95, a gap of 17.1, an inset of 129.2 and a board of 741.6.
    const float inset = animal + 2.0f * gap;
    const float boardSide = std::max(side - 2.0f * inset, 0.0f);
    const float cell = boardSide / 3.0f;

    if (board)
        PlaceInParent(*board, inset, inset, boardSide, boardSide);
    if (frame) {
        // Less than the whole gap, so the frame's edge stays clear of the animals.
        const float pad = 0.6f * gap;
        PlaceInParent(*frame, inset - pad, inset - pad, boardSide + 2 * pad, boardSide + 2 * pad);
    }
    for (int value = 0; value < static_cast<int>(animals.size()); ++value) {
        SceneObject* object = animals[static_cast<std::size_t>(value)];
        if (!object)
            continue;
        const auto a = static_cast<Animal>(value);
        float x = inset + (static_cast<float>(ItemMethods::PathStartColumn(a)) + 0.5f) * cell;
        float y = inset + (static_cast<float>(ItemMethods::PathStartRow(a)) + 0.5f) * cell;
        // Half a cell reaches the board's edge, then come the gap and half an animal: 123.6 + 17.1
        // + 47.5 = 188.2 for a side of 1000.
        const float out = 0.5f * cell + gap + 0.5f * animal;
        switch (ItemMethods::PathStartDirection(a)) {
            case Direction::Up:
                y += out;
                break;
            case Direction::Down:
                y -= out;
                break;
            case Direction::Left:
                x -= out;
                break;
            case Direction::Right:
                x += out;
                break;
        }
        PlaceInParent(*object, x - 0.5f * animal, y - 0.5f * animal, animal, animal);
        if (SceneObject* mark = marks[static_cast<std::size_t>(value)]) {
            const float ring = MarkScale * animal;
            PlaceInParent(*mark, x - 0.5f * ring, y - 0.5f * ring, ring, ring);
        }
    }
}

}  // namespace nt
