#pragma once
// Places the screen's four regions for any window shape: upright phones and wide windows.

#include "engine/Components.h"

namespace nt {

// Splits its object's rectangle into the level bar, the constraint pictures, the board with
// its animals, and the button bar. Upright: stacked top to bottom. Wide: the board on the
// left, the rest stacked on the right. Runs at start and whenever the rectangle changes size.
class ScreenLayout : public Component {
  public:
    // The level number with its previous and next buttons.
    SceneObject* levelBar = nullptr;
    // Where the current level's constraint pictures go.
    SceneObject* constraintsArea = nullptr;
    // The board and its rim of animals; always square.
    SceneObject* boardArea = nullptr;
    // The hint, music, sound and rate buttons.
    SceneObject* buttonBar = nullptr;

    void Layout();

  protected:
    void Start() override { Layout(); }
    void OnRectSizeChanged() override { Layout(); }
};

// (x, y) is the lower-left corner in the parent's rectangle.
void PlaceInParent(SceneObject& object, float x, float y, float width, float height);

}  // namespace nt
