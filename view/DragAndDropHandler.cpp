#include "view/DragAndDropHandler.h"

#include "view/DragAndDropListener.h"
#include "view/TileSoundController.h"

namespace nt {

void DragAndDropHandler::Start() {
    _image = GetComponent<Image>();
    _tileSoundController = GetComponent<TileSoundController>();
}

void DragAndDropHandler::OnDestroy() {
    if (IsDraggingOwnTile())
        _objectBeingDragged = nullptr;
}

bool DragAndDropHandler::IsDraggingOwnTile() const {
    return _objectBeingDragged == &GetObject();
}

void DragAndDropHandler::SetImageCatchesPointer(bool catches) {
    if (_image != nullptr)
        _image->raycastTarget = catches;
}

void DragAndDropHandler::PlayDragSound() {
    if (_tileSoundController != nullptr)
        _tileSoundController->PlayDragSound();
}

void DragAndDropHandler::OnBeginDrag(const PointerEventData&) {
    // A second drag would overwrite the start position of the first, which then could not
    // be put back where it came from; the one drag in progress keeps the slot.
    if (_isLocked || _objectBeingDragged != nullptr)
        return;
    _objectBeingDragged = &GetObject();
    _startPosition = GetObject().Position();
    GetObject().SetAsLastSibling();
    // With its own image out of the way, the pointer finds the tile underneath, which is
    // the one that receives the drop.
    SetImageCatchesPointer(false);
    PlayDragSound();
}

void DragAndDropHandler::OnDrag(const PointerEventData& eventData) {
    if (_isLocked || !IsDraggingOwnTile())
        return;
    // The board lives on the screen layer, where world units are canvas pixels.
    GetObject().SetPosition({eventData.position.x, eventData.position.y, 0.0f});
}

void DragAndDropHandler::OnDrop(const PointerEventData& eventData) {
    if (_isLocked)
        return;
    SceneObject* const dragged = _objectBeingDragged;
    // Only the drag that holds the slot may swap; a stray drop leaves the slot to the end of
    // that drag, which puts the tile back.
    if (dragged == nullptr || dragged == &GetObject() || eventData.pointerDrag != dragged ||
        _dragAndDropListener == nullptr)
        return;
    _dragAndDropListener->OnTileDropped(*dragged, GetObject());
    _objectBeingDragged = nullptr;
    if (_tileSoundController != nullptr)
        _tileSoundController->PlayDropSound();
}

void DragAndDropHandler::OnEndDrag(const PointerEventData&) {
    SetImageCatchesPointer(true);
    if (!IsDraggingOwnTile())
        return;
    GetObject().SetPosition(_startPosition);
    _objectBeingDragged = nullptr;
    PlayDragSound();
}

}  // namespace nt
