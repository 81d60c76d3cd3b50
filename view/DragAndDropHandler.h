#pragma once
// Drag and drop of one tile object onto another.

#include "engine/Components.h"

namespace nt {

class DragAndDropListener;
class TileSoundController;

// Lets the player drag its tile object with the pointer and drop it on another tile, whose
// handler tells the listener (the board view). A drag released anywhere else puts the tile
// back. The whole board shares one drag slot: a drag that begins while another one is in
// progress is ignored, so no tile is ever left outside its cell.
class DragAndDropHandler : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IDropHandler,
                           public IEndDragHandler {
  public:
    // Set by the board view when it makes the tile object.
    void SetTileDroppedListener(DragAndDropListener* listener) { _dragAndDropListener = listener; }
    // A locked handler ignores drags and drops: the board view locks all nine after a win.
    void Lock() { _isLocked = true; }
    void Unlock() { _isLocked = false; }
    bool IsLocked() const { return _isLocked; }
    // Null while no drag is in progress.
    static SceneObject* ObjectBeingDragged() { return _objectBeingDragged; }

    // The pointer events of one gesture. The dragged tile is drawn above the others and its
    // image lets the pointer through, so the tile underneath receives the drop.
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnDrop(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

  protected:
    void Start() override;
    // Frees the drag slot if this tile held it, so it never names a destroyed object.
    void OnDestroy() override;

  private:
    bool IsDraggingOwnTile() const;
    void SetImageCatchesPointer(bool catches);
    // Tile sounds are optional: a tile object without a sound controller is silent.
    void PlayDragSound();

    // The board's one drag slot, shared by every handler: the dragged object and its world
    // position when the drag began.
    inline static SceneObject* _objectBeingDragged = nullptr;
    inline static Vector3 _startPosition{};

    DragAndDropListener* _dragAndDropListener = nullptr;
    // Parts of the own tile object, found in the start phase.
    Image* _image = nullptr;
    TileSoundController* _tileSoundController = nullptr;
    bool _isLocked = false;
};

}  // namespace nt
