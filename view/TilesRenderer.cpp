// The tiles renderer's layout, tile objects and validity colours.
#include "view/TilesRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/ArgumentOutOfRange.h"
#include "game/GameManager.h"
#include "game/PalettePreference.h"
#include "view/DragAndDropHandler.h"
#include "view/TileOrientation.h"

namespace nt {

namespace {

// The component every tile template must give its object; a template without it is a fault
// of the scene, reported by name rather than left to crash later.
template <typename T>
T& Require(SceneObject& tileObject, TileType type, const char* what) {
    T* found = tileObject.GetComponent<T>();
    if (found == nullptr) {
        throw std::logic_error("the " + std::string(TileTypeMethods::Name(type)) +
                               " tile template has no " + what);
    }
    return *found;
}

}  // namespace

Board& TilesRenderer::GetBoard() const {
    return gameManager->GetBoard();
}

void TilesRenderer::Start() {
    // A lock the game manager asked for before the tile objects existed still holds.
    const bool lockedBeforeStart = _isLocked;
    _currentPaddingPercent = lockedBeforeStart ? 0.0f : paddingPercent;
    _tileSize = CalculateTileSize();
    _tileSizeWithPadding = CalculateTileSizeWithPadding();
    Board& board = GetBoard();
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            Tile& tile = *board.Tiles[row][column];
            SceneObject& object = CreateTileObject(row, column, tile);
            _objectToTile[&object] = &tile;
            _tileToObject[&tile] = &object;
            _tileToImage[&tile] = object.GetComponent<Image>();
            if (auto* cue = object.GetComponentInChildren<TileCue>())
                _tileToCue[&tile] = cue;
        }
    }
    if (lockedBeforeStart)
        SetHandlersLocked(true);
    _positionToken =
        board.OnTilePositionChange.Add([this](Tile& tile) { OnTilePositionChange(tile); });
    _rotationToken =
        board.OnTileRotationChange.Add([this](Tile& tile) { OnTileRotationChange(tile); });
    _levelToken = gameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
    _paletteToken = PalettePreference::PaletteEvent().Add(
        [this](Palette palette) { OnPaletteChange(palette); });
    UpdateTilesValidity();
}

void TilesRenderer::OnDestroy() {
    PalettePreference::PaletteEvent().Remove(_paletteToken);
    _paletteToken = 0;
    if (gameManager == nullptr)
        return;
    if (_positionToken != 0)
        GetBoard().OnTilePositionChange.Remove(_positionToken);
    if (_rotationToken != 0)
        GetBoard().OnTileRotationChange.Remove(_rotationToken);
    if (_levelToken != 0)
        gameManager->OnLevelChange.Remove(_levelToken);
    _positionToken = _rotationToken = _levelToken = 0;
}

void TilesRenderer::OnRectSizeChanged() {
    UpdateTileSize();
}

float TilesRenderer::CalculateTileSize() const {
    const Vector2 size = GetObject().RectSize();
    const float shrink = 1.0f - 4.0f * _currentPaddingPercent;
    // Each side on its own, then the smaller: the board is the square that fits.
    return std::min(size.x * shrink / Board::Columns, size.y * shrink / Board::Rows);
}

float TilesRenderer::CalculateTileSizeWithPadding() const {
    const Vector2 size = GetObject().RectSize();
    return std::min(size.x / Board::Columns, size.y / Board::Rows);
}

Vector3 TilesRenderer::CalculateLocalTilePosition(int row, int column) const {
    const float pitch = _tileSizeWithPadding;
    return {(static_cast<float>(column) + 0.5f) * pitch, (static_cast<float>(row) + 0.5f) * pitch,
            0.0f};
}

SceneObject& TilesRenderer::CreateTileObject(int row, int column, Tile& tile) {
    const Template& tileTemplate = GetTemplate(tile.Type);
    SceneObject& object = GetScene().Instantiate(tileTemplate, GetObject());
    object.SetLocalPosition({0.0f, 0.0f, 0.0f});
    object.SetLocalRotation(ToQuaternion(tile.Rotation));
    // Anchored at the board's lower-left corner and turning about its own centre, whatever
    // the template chose: cell centres are measured from that corner.
    object.SetAnchors({0.0f, 0.0f});
    object.SetPivot({0.5f, 0.5f});
    object.SetSize({_tileSize, _tileSize});
    object.SetAnchoredPosition(CalculateLocalTilePosition(row, column).XY());
    Require<Image>(object, tile.Type, "image");
    Require<DragAndDropHandler>(object, tile.Type, "drag handler").SetTileDroppedListener(this);
    SceneObject* const tapped = &object;
    Require<EventTrigger>(object, tile.Type, "event trigger")
        .Add(EventTriggerType::PointerClick,
             [this, tapped](const PointerEventData&) { OnTileClick(*tapped); });
    return object;
}

const Template& TilesRenderer::GetTemplate(TileType type) const {
    switch (type) {
        case TileType::Turn:
            return turnTileTemplate;
        case TileType::Pass:
            return passTileTemplate;
        case TileType::Fork:
            return forkTileTemplate;
        case TileType::Crossing:
            return crossingTileTemplate;
        case TileType::Bridge:
            return bridgeTileTemplate;
    }
    throw ArgumentOutOfRange("tileType", static_cast<long long>(type));
}

void TilesRenderer::UpdateTileSize() {
    _tileSize = CalculateTileSize();
    _tileSizeWithPadding = CalculateTileSizeWithPadding();
    // By the tile's cell, not the object's own record: this also puts back a tile that is
    // being dragged, and objects that followed swaps land where their tiles are now.
    for (const auto& [object, tile] : _objectToTile) {
        int row = 0;
        int column = 0;
        GetBoard().FindPosition(*tile, row, column);
        SceneObject& tileObject = *_tileToObject.at(tile);
        tileObject.SetAnchoredPosition(CalculateLocalTilePosition(row, column).XY());
        tileObject.SetSize({_tileSize, _tileSize});
    }
}

void TilesRenderer::OnLevelChange(int) {
    // The game manager has already switched its level, which gives the colour.
    UpdateTilesValidity();
}

Color TilesRenderer::LevelColor() const {
    return PaletteMethods::LevelColor(PalettePreference::Current(), gameManager->ColorLevel());
}

Color TilesRenderer::HintColor() const {
    return PalettePreference::Current() == Palette::ColorBlindSafe
               ? ColorBlindSafeColors::HintIncorrectColor
               : hintIncorrectColor;
}

void TilesRenderer::UpdateTilesValidity() {
    const Color levelColor = LevelColor();
    for (const auto& [tile, object] : _tileToObject)
        UpdateTileColor(*tile, levelColor);
}

void TilesRenderer::UpdateTileColor(const Tile& tile, Color validColor) {
    const auto image = _tileToImage.find(&tile);
    if (image == _tileToImage.end())
        return;
    int row = 0;
    int column = 0;
    GetBoard().FindPosition(tile, row, column);
    const bool fits = GetBoard().IsTileValid(row, column);
    const Color color = fits ? validColor
                             : PaletteMethods::Washed(PalettePreference::Current(), validColor,
                                                      invalidTileDesaturationFactor);
    image->second->color = color;
    ShowLook(tile, fits ? TileLook::Fits : TileLook::DoesNotFit, color);
}

void TilesRenderer::ShowLook(const Tile& tile, TileLook look, Color face) {
    _tileLook[&tile] = look;
    if (const auto cue = _tileToCue.find(&tile); cue != _tileToCue.end())
        cue->second->Show(look, face);
}

void TilesRenderer::OnPaletteChange(Palette) {
    // The palette is read from the preferences, where it has just been stored.
    const Color levelColor = LevelColor();
    for (const auto& [tile, image] : _tileToImage) {
        const auto look = _tileLook.find(tile);
        if (look == _tileLook.end() || look->second != TileLook::HintMarked) {
            UpdateTileColor(*tile, levelColor);
            continue;
        }
        // A mark keeps its transparency: see-through while the hint shows, solid after.
        Color marked = HintColor();
        marked.a = image->color.a;
        image->color = marked;
        ShowLook(*tile, TileLook::HintMarked, marked);
    }
}

SceneObject* TilesRenderer::TileObjectAt(int row, int column) const {
    return TileObject(
        *GetBoard().Tiles.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)));
}

SceneObject* TilesRenderer::TileObject(const Tile& tile) const {
    const auto found = _tileToObject.find(&tile);
    return found != _tileToObject.end() ? found->second : nullptr;
}

Tile* TilesRenderer::TileOf(const SceneObject& tileObject) const {
    const auto found = _objectToTile.find(&tileObject);
    return found != _objectToTile.end() ? found->second : nullptr;
}

void TilesRenderer::SetHandlersLocked(bool locked) {
    for (const auto& [object, tile] : _objectToTile) {
        if (auto* handler = object->GetComponent<DragAndDropHandler>())
            locked ? handler->Lock() : handler->Unlock();
    }
}

}  // namespace nt
