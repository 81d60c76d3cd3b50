#pragma once
// The receiver of tile drops: the board view swaps the two tiles it is told about.

namespace nt {

class SceneObject;

// Told by a tile's drag handler that one tile object was dropped on another.
class DragAndDropListener {
  public:
    virtual ~DragAndDropListener() = default;
    // `tileBeingDragged` was released over `tileDroppedOn`; both are tile objects.
    virtual void OnTileDropped(SceneObject& tileBeingDragged, SceneObject& tileDroppedOn) = 0;
};

}  // namespace nt
