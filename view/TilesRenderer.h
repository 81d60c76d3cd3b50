#pragma once
// The on-screen board: nine tile objects laid out in a 3 x 3 grid that follow the board model.

#include <unordered_map>

#include "engine/Components.h"
#include "game/Analytics.h"
#include "game/BoardView.h"
#include "model/Board.h"
#include "view/DragAndDropListener.h"

namespace nt {

class GameManager;

// Builds one tile object per cell from the template of the tile's type, lays them out inside
// its own rectangle, keeps them in step with the board's position and rotation changes,
// colours every tile by whether it meets its neighbours, turns a tapped tile with an
// animation before turning it in the model, swaps dropped tiles, shows hints, and closes the
// gaps between the tiles with an animation when the game manager locks it after a win.
//
// Layout: the renderer's rectangle has its pivot at its lower-left corner; tile objects are
// anchored at that corner with their pivot at their centre, so a tile turns about its centre.
class TilesRenderer : public Component, public IBoardView, public DragAndDropListener {
  public:
    // Source of the board and of the current level; set in the scene.
    GameManager* gameManager = nullptr;
    // Receives the "hint" event; set in the scene (none reports nothing).
    IAnalytics* analytics = nullptr;
    // Copied for a Turn tile; set in the scene.
    Template turnTileTemplate;
    // Copied for a Pass tile; set in the scene.
    Template passTileTemplate;
    // Copied for a Fork tile; set in the scene.
    Template forkTileTemplate;
    // Copied for a Crossing tile; set in the scene.
    Template crossingTileTemplate;
    // Copied for a Bridge tile; set in the scene.
    Template bridgeTileTemplate;
    // How far a tile that does not meet its neighbours is washed out.
    float invalidTileDesaturationFactor = 0.0f;
    // Colour of a tile that differs from the hint.
    Color hintIncorrectColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Seconds a tap's quarter turn takes.
    float rotationAnimationDuration = 0.0f;
    // Padding, a fraction of the rectangle's side, while the board is unlocked; below 0.25.
    float paddingPercent = 0.0f;
    // Seconds the gaps take to close when the board locks.
    float paddingAnimationDuration = 0.0f;

    // The game manager's board.
    Board& GetBoard() const;
    // Side of every tile object for the current rectangle and padding.
    float CalculateTileSize() const;
    // Distance between the centres of neighbouring tiles.
    float CalculateTileSizeWithPadding() const;
    // Centre of the cell (row, column) relative to the rectangle's lower-left corner.
    Vector3 CalculateLocalTilePosition(int row, int column) const;
    // Copies the tile's template as a child, places and sizes it, and wires drop and tap.
    SceneObject& CreateTileObject(int row, int column, Tile& tile);
    // The template of a tile type; ArgumentOutOfRange("tileType") for any other value.
    const Template& GetTemplate(TileType type) const;
    // Recomputes both sizes and puts every tile object at its tile's cell at the new size.
    void UpdateTileSize();
    // Handler of the game manager's level change: recolours in the new level's colour.
    void OnLevelChange(int level);
    // Colours every tile by its validity in the current level's colour.
    void UpdateTilesValidity();
    // Colours one tile: `validColor` if it meets its neighbours, washed out otherwise.
    void UpdateTileColor(const Tile& tile, Color validColor);

    // Tap on a tile object: turns it a quarter clockwise with an animation, then in the model.
    void OnTileClick(SceneObject& tileObject);
    // A tile object was dropped on another: swaps their tiles in the model.
    void OnTileDropped(SceneObject& tileBeingDragged, SceneObject& tileDroppedOn) override;
    // Swaps the tiles of two tile objects in the model.
    void Swap(SceneObject& tile1, SceneObject& tile2);
    // Handler of the board's position change: moves the tile's object to its cell.
    void OnTilePositionChange(Tile& tile);
    // Handler of the board's rotation change: snaps the tile's object to its rotation.
    void OnTileRotationChange(Tile& tile);
    // Marks the tiles that differ from `hint` and reports the "hint" event.
    void ShowHint(const TileGrid& hint) override;
    // Makes every tile opaque again, keeping its hue until the next recolouring.
    void HideHint();
    // Stops taps and drags; closes the gaps, with an animation when `animate`.
    void Lock(bool animate) override;
    // Lets taps and drags act again and restores the gaps at once.
    void Unlock() override;

    // True while taps are ignored.
    bool IsLocked() const { return _isLocked; }
    // True while a tap's turn animation runs.
    bool IsRotating() const { return _rotationTween.IsActive(); }
    // True while the gaps are closing.
    bool IsPaddingAnimating() const { return _paddingTween.IsActive(); }
    // True while a hint is shown.
    bool IsHintShown() const { return _hintShown; }
    // The padding fraction in force.
    float CurrentPaddingPercent() const { return _currentPaddingPercent; }
    // The tile object of `tile`, or null before the start phase.
    SceneObject* TileObject(const Tile& tile) const;
    // The tile a tile object stands for, or null for any other object.
    Tile* TileOf(const SceneObject& tileObject) const;

  protected:
    // Builds the tile objects, subscribes and colours.
    void Start() override;
    // Hides a shown hint at the next press of the primary pointer button.
    void Update() override;
    // Unsubscribes from the board and the game manager.
    void OnDestroy() override;
    // Lays the tiles out again for the new rectangle.
    void OnRectSizeChanged() override;

  private:
    // The current level's colour.
    Color LevelColor() const;
    // The drag handler of every tile object, locked or unlocked together.
    void SetHandlersLocked(bool locked);

    // Side length of every tile object.
    float _tileSize = 0.0f;
    // Cell pitch: the side of a cell with its padding.
    float _tileSizeWithPadding = 0.0f;
    // Set when a hint is shown.
    bool _hintShown = false;
    // While set, taps are ignored.
    bool _isLocked = false;
    // Padding in force: paddingPercent while unlocked, brought to 0 by a lock.
    float _currentPaddingPercent = 0.0f;
    // The lock animation, if one runs.
    TweenHandle _paddingTween;
    // The running tap rotation, if one runs.
    TweenHandle _rotationTween;
    // Tile object → tile.
    std::unordered_map<const SceneObject*, Tile*> _objectToTile;
    // Tile → tile object.
    std::unordered_map<const Tile*, SceneObject*> _tileToObject;
    // Tile → the image of its tile object.
    std::unordered_map<const Tile*, Image*> _tileToImage;
    // Subscription to the board's position change.
    EventToken _positionToken = 0;
    // Subscription to the board's rotation change.
    EventToken _rotationToken = 0;
    // Subscription to the game manager's level change.
    EventToken _levelToken = 0;
};

}  // namespace nt
