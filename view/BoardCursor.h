#pragma once
// The keyboard's and the game controller's place on the board.

#include "engine/Components.h"
#include "game/Move.h"

namespace nt {

class DragAndDropHandler;
class TilesRenderer;

// Marks one cell of the board for the keys and the game controller: corner brackets around the
// cell, a closed frame while it carries a tile. It acts on the board only along the pointer's
// own paths, so that everything sounds, animates, locks and counts as a tap or a drag does: a
// turn is the renderer's tap, and carrying a tile is the tile's drag handler beginning a drag,
// the tile following the cursor as it would follow the pointer, and the drop on the tile of
// the cell it is carried to (or, on its own cell, the end of a drag released elsewhere).
//
// The cursor starts hidden in the middle cell and hides again, putting a carried tile back,
// as soon as a pointer goes down; a key that finds it hidden only shows it where it was. It
// sits on a child object of the board that fills the board's rectangle, and keeps that object
// above the tiles.
class BoardCursor : public Component {
  public:
    // Set in the scene.
    TilesRenderer* tilesRenderer = nullptr;
    // The brackets, and the frame shown while a tile is carried; each covers a whole cell.
    Sprite cursorSprite;
    Sprite carrySprite;

    Cell GetCell() const { return _cell; }
    bool IsShown() const { return _shown; }
    // The tile object being carried, or null.
    SceneObject* CarriedTile() const { return _carried; }

    // Steps by whole cells, rows upwards and columns rightwards, stopping at the edges; a
    // carried tile comes along.
    void Move(int rowStep, int columnStep);
    // Taps the tile under the cursor; while a tile is carried, drops it instead.
    void Turn();
    // Picks up the tile under the cursor, or drops the carried one here. Nothing is picked up
    // from a locked board or while the pointer drags a tile.
    void PickUpOrDrop();
    // Carries the tile under the cursor one cell on and drops it there in one stroke, the
    // cursor following it; nothing at the edge. While a tile is carried, only moves.
    void SwapToward(int rowStep, int columnStep);
    // Puts a carried tile back where it was picked up, as a drag released elsewhere does.
    void PutBack();
    // Puts a carried tile back and takes the cursor off the board.
    void Hide();

  protected:
    void Start() override;
    // Hides at a pointer press, stays above the tiles and follows the layout.
    void Update() override;
    void OnRectSizeChanged() override { Place(); }
    // The tiles go with the board; a carried tile is no longer ours to put back.
    void OnDestroy() override { _carried = nullptr; }

  private:
    // Shows the cursor; false when it was hidden, so the key that woke it does nothing more.
    bool Wake();
    // Lays the picture over the cursor's cell.
    void Place();
    // The pointer's data for a drag that stands at `cell`.
    PointerEventData DragAt(Cell cell, SceneObject* over) const;
    static DragAndDropHandler* HandlerOf(SceneObject* tileObject);
    SceneObject* TileAt(Cell cell) const;
    // Ends the carry with the drop on the tile at the cursor, or with the drag's end.
    void Drop();

    Cell _cell{1, 1};
    bool _shown = false;
    SceneObject* _carried = nullptr;
    // The picture, on a child of the cursor's object; made in the start phase.
    Image* _image = nullptr;
};

}  // namespace nt
