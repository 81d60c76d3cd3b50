#pragma once
// Lays out the board and the twelve animals around its rim inside a square area.

#include <array>

#include "engine/Components.h"

namespace nt {

// Keeps the board square in the middle of its object's rectangle and each animal just
// outside the side of the edge cell its path starts from, so the picture matches the rules.
class BoardRim : public Component {
  public:
    // The tiles renderer's object: placed as the inner square.
    SceneObject* board = nullptr;
    // A frame drawn just behind the board, slightly larger than it; optional.
    SceneObject* frame = nullptr;
    // One object per animal, indexed by the animal's value.
    std::array<SceneObject*, 12> animals{};
    // The ring round each animal while a trace marks it, larger than the animal and centred on
    // it; optional.
    std::array<SceneObject*, 12> marks{};
    static constexpr float MarkScale = 1.3f;

    // Side of an animal picture as a fraction of the area's side.
    static constexpr float AnimalFraction = 0.095f;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

}  // namespace nt
