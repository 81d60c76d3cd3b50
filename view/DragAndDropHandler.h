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
    // Sets who is told about drops on this tile (the board view).
    void SetTileDroppedListener(DragAndDropListener* listener) { _dragAndDropListener = listener; }
    // Makes the handler ignore drags and drops (the solved board).
    void Lock() { _isLocked = true; }
    // Lets drags and drops act again.
    void Unlock() { _isLocked = false; }
    // True while drags and drops are ignored.
    bool IsLocked() const { return _isLocked; }
    // The tile object whose drag is in progress on the whole board, or null.
    static SceneObject* ObjectBeingDragged() { return _objectBeingDragged; }

    // Takes the board's drag slot, lifts the tile above the others and plays the drag sound.
    void OnBeginDrag(const PointerEventData& eventData) override;
    // Keeps the dragged tile's centre under the pointer.
    void OnDrag(const PointerEventData& eventData) override;
    // Hands the dragged tile and this one to the listener and plays the drop sound.
    void OnDrop(const PointerEventData& eventData) override;
    // Puts a tile that no other tile took back where its drag began.
    void OnEndDrag(const PointerEventData& eventData) override;

  protected:
    // Finds the tile object's image and sound controller.
    void Start() override;
    // Frees the drag slot if this tile held it, so it never names a destroyed object.
    void OnDestroy() override;

  private:
    // True when this handler's own tile holds the drag slot.
    bool IsDraggingOwnTile() const;
    // Switches the pointer hits of the tile's image on or off.
    void SetImageCatchesPointer(bool catches);
    // Plays the drag sound through the tile's sound controller, if it has one.
    void PlayDragSound();

    // The tile object whose drag is in progress, shared by every handler.
    inline static SceneObject* _objectBeingDragged = nullptr;
    // World position of that object when its drag began.
    inline static Vector3 _startPosition{};

    // Receives drops on this tile.
    DragAndDropListener* _dragAndDropListener = nullptr;
    // The image of the own tile object.
    Image* _image = nullptr;
    // The sound controller of the own tile object.
    TileSoundController* _tileSoundController = nullptr;
    // While set, drags and drops are ignored.
    bool _isLocked = false;
};

}  // namespace nt
