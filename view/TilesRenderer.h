#pragma once
// The on-screen board: nine tile objects laid out in a 3 x 3 grid that follow the board model.

#include <unordered_map>

#include "engine/Components.h"
#include "game/Analytics.h"
#include "game/BoardView.h"
#include "levels/Palette.h"
#include "model/Board.h"
#include "view/Cues.h"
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
    // Collaborators, set in the scene; without analytics the "hint" event goes nowhere.
    GameManager* gameManager = nullptr;
    IAnalytics* analytics = nullptr;
    // Copied for a tile of each type, drawn at rotation 0; set in the scene.
    Template turnTileTemplate;
    Template passTileTemplate;
    Template forkTileTemplate;
    Template crossingTileTemplate;
    Template bridgeTileTemplate;
    // Tuning. Durations are in seconds; paddingPercent is a fraction of the rectangle's side and
    // stays below 0.25 for the tiles to keep a positive size. A tile that does not fit is
    // washed out most of the way to grey. The hint's red is see-through because hiding a hint
    // restores only the alpha: that is what shows it gone.
    float invalidTileDesaturationFactor = 0.85f;
    Color hintIncorrectColor{0.96f, 0.36f, 0.36f, 0.6f};
    float rotationAnimationDuration = 0.2f;
    float paddingPercent = 0.018f;
    float paddingAnimationDuration = 0.5f;

    // The game manager's board.
    Board& GetBoard() const;

    // What the game flow and the drag handlers ask of the board view.
    void ShowHint(const TileGrid& hint) override;
    void Lock(bool animate) override;
    void Unlock() override;
    void OnTileDropped(SceneObject& tileBeingDragged, SceneObject& tileDroppedOn) override;

    // Layout. The pitch does not depend on the padding, so a cell's centre stays put while
    // the gaps close.
    float CalculateTileSize() const;
    float CalculateTileSizeWithPadding() const;
    Vector3 CalculateLocalTilePosition(int row, int column) const;
    // ArgumentOutOfRange("tileType") for a value outside the five types.
    const Template& GetTemplate(TileType type) const;
    SceneObject& CreateTileObject(int row, int column, Tile& tile);
    void UpdateTileSize();

    // Colours: each tile in the level's colour when it meets its neighbours, washed out when
    // it does not. A marked hint tile keeps its hue after the hint is hidden, until the next
    // recolouring. The colours are the player's palette's; the standard one is the level
    // colours and the scene's hint colour and factor. Every colouring also sets the tile's
    // TileCue, when its object has one, to the same look.
    void UpdateTilesValidity();
    void UpdateTileColor(const Tile& tile, Color validColor);
    void HideHint();
    // Handler of the player's palette choice: draws every tile again in the stored palette,
    // keeping its look, so hint marks stay marked.
    void OnPaletteChange(Palette palette);

    // The object of the tile now in that cell, for input that aims at cells (the keyboard's
    // cursor); null before the start phase.
    SceneObject* TileObjectAt(int row, int column) const;

    // Handlers of taps and of the board's and the game manager's notifications.
    void OnTileClick(SceneObject& tileObject);
    void Swap(SceneObject& tile1, SceneObject& tile2);
    void OnTilePositionChange(Tile& tile);
    void OnTileRotationChange(Tile& tile);
    void OnLevelChange(int level);

  protected:
    void Start() override;
    // Hides a shown hint at the next press of the primary pointer button.
    void Update() override;
    void OnDestroy() override;
    void OnRectSizeChanged() override;

  private:
    // The player's reduce-motion setting, or the system's while none is stored: turns and the
    // win's closing of the gaps then happen at once.
    bool MotionReduced();
    Color LevelColor() const;
    // The palette's colour for a tile the hint marks.
    Color HintColor() const;
    void ShowLook(const Tile& tile, TileLook look, Color face);
    // The nine drag handlers lock and unlock together with the renderer.
    void SetHandlersLocked(bool locked);
    // Null for an object or a tile the renderer does not know.
    SceneObject* TileObject(const Tile& tile) const;
    Tile* TileOf(const SceneObject& tileObject) const;

    float _tileSize = 0.0f;
    // The cell pitch: the side of a cell with its padding.
    float _tileSizeWithPadding = 0.0f;
    bool _hintShown = false;
    // While set, taps are ignored; the drag handlers hold a lock of their own.
    bool _isLocked = false;
    // paddingPercent while unlocked, brought to 0 by a lock.
    float _currentPaddingPercent = 0.0f;
    // At most one of each animation runs; a handle is cleared when its animation completes.
    TweenHandle _paddingTween;
    TweenHandle _rotationTween;
    // Filled once in the start phase: the same nine objects stand for the same nine tiles for
    // the renderer's whole life.
    std::unordered_map<const SceneObject*, Tile*> _objectToTile;
    std::unordered_map<const Tile*, SceneObject*> _tileToObject;
    std::unordered_map<const Tile*, Image*> _tileToImage;
    // The second picture of each tile, when its template has one, and the look of every tile.
    std::unordered_map<const Tile*, TileCue*> _tileToCue;
    std::unordered_map<const Tile*, TileLook> _tileLook;
    EventToken _positionToken = 0;
    EventToken _rotationToken = 0;
    EventToken _levelToken = 0;
    EventToken _paletteToken = 0;
};

}  // namespace nt
