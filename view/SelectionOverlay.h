#pragma once
// Holder of the two turn buttons of a selected tile; the scene may carry it, nothing acts on it.

#include "engine/Components.h"

namespace nt {

// Keeps references to a turn-left and a turn-right button; it has no behaviour of its own.
class SelectionOverlay : public Component {
  public:
    // The button that would turn the selected tile counter-clockwise; set in the scene.
    Button* RotateLeftButton = nullptr;
    // The button that would turn the selected tile clockwise; set in the scene.
    Button* RotateRightButton = nullptr;
};

}  // namespace nt
