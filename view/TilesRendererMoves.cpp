// The tiles renderer's reactions to taps, drops, model changes, hints and locking.
#include "view/TilesRenderer.h"

#include "game/GameManager.h"
#include "game/GamePreferences.h"
#include "view/TileOrientation.h"
#include "view/TileSoundController.h"

namespace nt {

void TilesRenderer::OnTileClick(SceneObject& tileObject) {
    if (_isLocked)
        return;
    Tile* const tile = TileOf(tileObject);
    // One turn at a time on the whole board: taps meanwhile are dropped, not queued.
    if (tile == nullptr || !tile->CanRotate() || _rotationTween.IsActive())
        return;
    if (auto* sounds = tileObject.GetComponent<TileSoundController>())
        sounds->PlayRotateSound();
    if (MotionReduced()) {
        GetBoard().RotateRight(*tile);
        return;
    }
    // Drawn above its neighbours while its corners sweep over them.
    tileObject.SetAsLastSibling();
    const Quaternion target = tileObject.LocalRotation() * Quaternion::Euler(0.0f, 0.0f, -90.0f);
    _rotationTween = GetScene().Tweens().LocalRotate(tileObject, target, rotationAnimationDuration,
                                                     Ease::InOutQuart);
    // The model turns only when the animation ends; until then the board, its colours and
    // the constraint pictures show the old rotation.
    _rotationTween.OnComplete([this, tile] {
        GetBoard().RotateRight(*tile);
        _rotationTween = TweenHandle{};
    });
}

void TilesRenderer::OnTileDropped(SceneObject& tileBeingDragged, SceneObject& tileDroppedOn) {
    // The drag handlers enforce the lock; a drop that reaches here always swaps.
    Swap(tileBeingDragged, tileDroppedOn);
}

void TilesRenderer::Swap(SceneObject& tile1, SceneObject& tile2) {
    Tile* const first = TileOf(tile1);
    Tile* const second = TileOf(tile2);
    if (first == nullptr || second == nullptr)
        return;
    GetBoard().Swap(*first, *second);
}

void TilesRenderer::OnTilePositionChange(Tile& tile) {
    SceneObject* const object = TileObject(tile);
    if (object == nullptr)
        return;
    int row = 0;
    int column = 0;
    GetBoard().FindPosition(tile, row, column);
    // The anchored position is the local position measured from the board's lower-left
    // corner, the same point UpdateTileSize uses, whatever the board's own pivot.
    object->SetAnchoredPosition(CalculateLocalTilePosition(row, column).XY());
    UpdateTilesValidity();
}

void TilesRenderer::OnTileRotationChange(Tile& tile) {
    // A turn animation running on the object goes on; it ends on the orientation it aimed at.
    if (SceneObject* const object = TileObject(tile))
        object->SetLocalRotation(ToQuaternion(tile.Rotation));
    UpdateTilesValidity();
}

void TilesRenderer::ShowHint(const TileGrid& hint) {
    // The event belongs to the 48 levels, whose index and count it carries.
    if (analytics != nullptr && gameManager->Mode() == PlayMode::Levels) {
        // The stored index counts from 0, unlike the level events of the game manager.
        analytics->CustomEvent("hint", {{"level", GamePreferences::CurrentLevel()},
                                        {"board_changes", GamePreferences::BoardChanges()}});
    }
    const Color levelColor = LevelColor();
    const Color marked = HintColor();
    const Board& board = GetBoard();
    for (int i = 0; i < Board::Rows; ++i) {
        for (int j = 0; j < Board::Columns; ++j) {
            const Tile& boardTile = *board.Tiles[i][j];
            const TilePtr& hintTile = hint[i][j];
            const bool same = hintTile != nullptr && hintTile->Type == boardTile.Type &&
                              hintTile->Rotation == boardTile.Rotation;
            if (same) {
                UpdateTileColor(boardTile, levelColor);
            } else if (const auto image = _tileToImage.find(&boardTile);
                       image != _tileToImage.end()) {
                image->second->color = marked;
                ShowLook(boardTile, TileLook::HintMarked, marked);
            }
        }
    }
    _hintShown = true;
}

void TilesRenderer::Update() {
    if (_hintShown && GetScene().Input().GetMouseButtonDown(0))
        HideHint();
}

void TilesRenderer::HideHint() {
    for (const auto& [tile, image] : _tileToImage) {
        image->color.a = 1.0f;
        // A solid mark is lighter than a see-through one, and may want the other ink.
        if (const auto look = _tileLook.find(tile);
            look != _tileLook.end() && look->second == TileLook::HintMarked)
            ShowLook(*tile, TileLook::HintMarked, image->color);
    }
    _hintShown = false;
}

void TilesRenderer::Lock(bool animate) {
    _isLocked = true;
    SetHandlersLocked(true);
    // Two padding animations would fight over the padding, and the older one's completion
    // would forget the newer, which Unlock then could not stop.
    _paddingTween.Kill();
    _paddingTween = TweenHandle{};
    if (!animate || MotionReduced()) {
        _currentPaddingPercent = 0.0f;
        UpdateTileSize();
        return;
    }
    _paddingTween = GetScene().Tweens().To([this] { return _currentPaddingPercent; },
                                           [this](float padding) {
                                               _currentPaddingPercent = padding;
                                               UpdateTileSize();
                                           },
                                           0.0f, paddingAnimationDuration, Ease::InOutQuad);
    // Tied to the board's object, so the animation never outlives the renderer.
    _paddingTween.SetTarget(GetObject()).OnComplete([this] { _paddingTween = TweenHandle{}; });
}

bool TilesRenderer::MotionReduced() {
    return GamePreferences::ReduceMotion(GetScene().App().PrefersReducedMotion());
}

void TilesRenderer::Unlock() {
    _isLocked = false;
    SetHandlersLocked(false);
    _paddingTween.Kill();
    _currentPaddingPercent = paddingPercent;
    _paddingTween = TweenHandle{};
    UpdateTileSize();
}

}  // namespace nt
