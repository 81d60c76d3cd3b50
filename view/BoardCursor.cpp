#include "view/BoardCursor.h"

#include <algorithm>

#include "view/DragAndDropHandler.h"
#include "view/TilesRenderer.h"

namespace nt {

void BoardCursor::Start() {
    Wired(tilesRenderer, "tilesRenderer", "the board cursor is never shown");
    GetObject().FillParent();
    SceneObject& picture = GetObject().CreateChild("CursorPicture");
    // Measured from the board's lower-left corner, as the tiles are.
    picture.SetAnchors({0.0f, 0.0f});
    picture.SetPivot({0.5f, 0.5f});
    _image = &picture.AddComponent<Image>();
    // The pointer must find the tiles underneath, never the cursor.
    _image->raycastTarget = false;
    Place();
}

void BoardCursor::Update() {
    if (!_shown)
        return;
    const InputState& input = GetScene().Input();
    for (int button = 0; button < InputState::ButtonCount; ++button) {
        if (input.GetMouseButtonDown(button)) {
            Hide();
            return;
        }
    }
    // A tapped or dragged tile comes to the front of the board; the cursor goes above it.
    SceneObject& object = GetObject();
    if (object.Parent() != nullptr && object.SiblingIndex() + 1 != object.Parent()->ChildCount())
        object.SetAsLastSibling();
    Place();
}

void BoardCursor::Place() {
    if (_image == nullptr || tilesRenderer == nullptr)
        return;
    _image->enabled = _shown;
    _image->sprite = _carried != nullptr ? carrySprite : cursorSprite;
    SceneObject& picture = _image->GetObject();
    const float pitch = tilesRenderer->CalculateTileSizeWithPadding();
    picture.SetSize({pitch, pitch});
    picture.SetAnchoredPosition(
        tilesRenderer->CalculateLocalTilePosition(_cell.row, _cell.column).XY());
}

bool BoardCursor::Wake() {
    const bool wasShown = _shown;
    _shown = true;
    Place();
    return wasShown;
}

void BoardCursor::Hide() {
    PutBack();
    _shown = false;
    Place();
}

void BoardCursor::Move(int rowStep, int columnStep) {
    if (!Wake())
        return;
    _cell.row = std::clamp(_cell.row + rowStep, 0, Board::Rows - 1);
    _cell.column = std::clamp(_cell.column + columnStep, 0, Board::Columns - 1);
    if (DragAndDropHandler* carried = HandlerOf(_carried))
        carried->OnDrag(DragAt(_cell, TileAt(_cell)));
    Place();
}

void BoardCursor::Turn() {
    if (!Wake())
        return;
    if (_carried != nullptr) {
        Drop();
        return;
    }
    if (SceneObject* tile = TileAt(_cell); tile != nullptr && tilesRenderer != nullptr)
        tilesRenderer->OnTileClick(*tile);
}

void BoardCursor::PickUpOrDrop() {
    if (!Wake())
        return;
    if (_carried != nullptr) {
        Drop();
        return;
    }
    SceneObject* tile = TileAt(_cell);
    DragAndDropHandler* handler = HandlerOf(tile);
    if (handler == nullptr)
        return;
    // The handler refuses on a locked board and while another drag holds the board's slot.
    handler->OnBeginDrag(DragAt(_cell, tile));
    if (DragAndDropHandler::ObjectBeingDragged() != tile)
        return;
    _carried = tile;
    Place();
}

void BoardCursor::SwapToward(int rowStep, int columnStep) {
    if (_carried != nullptr || !_shown) {
        Move(rowStep, columnStep);
        return;
    }
    const Cell target{_cell.row + rowStep, _cell.column + columnStep};
    if (target.row < 0 || target.row >= Board::Rows || target.column < 0 ||
        target.column >= Board::Columns)
        return;
    PickUpOrDrop();
    if (_carried == nullptr)
        return;
    Move(rowStep, columnStep);
    Drop();
}

void BoardCursor::PutBack() {
    SceneObject* const carried = _carried;
    _carried = nullptr;
    // Ending the drag where no tile takes it sends the tile back to its cell with the drag
    // sound; a drag that ended meanwhile (the tile's handler gone) has nothing to put back.
    if (DragAndDropHandler* handler = HandlerOf(carried);
        handler != nullptr && DragAndDropHandler::ObjectBeingDragged() == carried)
        handler->OnEndDrag(DragAt(_cell, nullptr));
    Place();
}

void BoardCursor::Drop() {
    SceneObject* const carried = _carried;
    SceneObject* const target = TileAt(_cell);
    if (target == carried) {
        PutBack();
        return;
    }
    const PointerEventData data = DragAt(_cell, target);
    _carried = nullptr;
    // As at a pointer's release: the drop on the tile underneath, then the end of the drag,
    // which puts the tile back only when the drop was refused (a board locked meanwhile).
    if (DragAndDropHandler* targetHandler = HandlerOf(target))
        targetHandler->OnDrop(data);
    if (DragAndDropHandler* handler = HandlerOf(carried))
        handler->OnEndDrag(data);
    Place();
}

PointerEventData BoardCursor::DragAt(Cell cell, SceneObject* over) const {
    PointerEventData data;
    if (tilesRenderer != nullptr) {
        const Vector2 corner = tilesRenderer->GetObject().WorldCorners()[0];
        data.position =
            corner + tilesRenderer->CalculateLocalTilePosition(cell.row, cell.column).XY();
    }
    data.pressPosition = data.position;
    data.dragging = true;
    data.hitObject = over;
    data.pointerDrag = _carried;
    return data;
}

DragAndDropHandler* BoardCursor::HandlerOf(SceneObject* tileObject) {
    return tileObject != nullptr ? tileObject->GetComponent<DragAndDropHandler>() : nullptr;
}

SceneObject* BoardCursor::TileAt(Cell cell) const {
    return tilesRenderer != nullptr ? tilesRenderer->TileObjectAt(cell.row, cell.column) : nullptr;
}

}  // namespace nt
