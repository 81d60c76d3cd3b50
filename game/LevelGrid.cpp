/*
 * Builds the card of levels and drives it afterwards. Build creates the heading, entries, cells
 * and rings once, without placing them, and subscribes Refresh to three events of the game
 * manager. Layout works out the geometry for the current canvas, stores the pitch and first cell,
 * and ends in Refresh, which recolours the cells from the game's state and puts both rings in
 * place. Presses reach Choose directly, while keys move a selection that ChooseSelection passes on
 * to Choose or ChooseEntry.
 */
#include "game/LevelGrid.h"

#include <algorithm>
#include <string>

#include "game/ActiveButton.h"
#include "game/GameManager.h"
#include "game/LevelProgress.h"
#include "game/StatsCard.h"
#include "levels/LevelColors.h"

namespace nt {

namespace {

// Shares of the panel's width.
constexpr float Padding = 0.04f;
constexpr float HeadingBand = 0.12f;
constexpr float HeadingText = 0.06f;
constexpr float EntriesBand = 0.14f;
// Shares of a cell's pitch.
constexpr float CellSide = 0.84f;
constexpr float NumberText = 0.36f;
// Layout multiplies this and StarSide by the cell's side, which is already CellSide times the
// pitch: at a pitch of 100 the side is 84 and the badge about 28.6.
constexpr float BadgeSide = 0.34f;
constexpr float StarSide = 0.2f;

// The image belongs to `object`; callers keep the returned reference only to restyle it later.
Image& AddImage(SceneObject& object, Scene& scene, const std::string& picture, Color color) {
    auto& image = object.AddComponent<Image>();
    image.sprite = scene.Textures().Load(picture);
    image.color = color;
    return image;
}

}  // namespace

// Runs once, before any Layout, so _pitch is still 0 and the Refresh below sets states and colours
// but leaves the rings unplaced.
void LevelGrid::Build(GameManager& gameManager, const LevelGridArt& art) {
    Scene& scene = GetScene();
    _gameManager = &gameManager;
    SceneObject& panel = Panel();
    _heading = &AddLabel(panel, "Heading", "Levels", Theme.Heading);
    _stats = &panel.CreateChild("Stats");
    AddImage(*_stats, scene, art.cellPicture, Theme.EntryFace);
    _stats->AddComponent<Button>().AddListener([this] { OpenStats(); });
    AddLabel(*_stats, "Title", "Stats", Theme.Text);
    _entries = &panel.CreateChild("Entries");
    BuildEntries(art);

    // The number of cells is fixed here; Refresh and Layout only go over the cells made now.
    const int count = gameManager.Flow().LevelCount();
    for (int level = 0; level < count; ++level) {
        CellParts cell;
        cell.object = &panel.CreateChild("Level " + std::to_string(level + 1));
        cell.face = &AddImage(*cell.object, scene, art.cellPicture, Theme.LockedFace);
        cell.button = &cell.object->AddComponent<Button>();
        // `level` is captured by value, so each button keeps its own index, counted from 0, while
        // the labels count from 1.
        cell.button->AddListener([this, level] { Choose(level); });
        cell.number =
            &AddLabel(*cell.object, "Number", std::to_string(level + 1), Theme.LockedMark);
        SceneObject& badge = cell.object->CreateChild("Badge");
        cell.badge = &AddImage(badge, scene, art.lockPicture, Theme.LockedMark);
        cell.badge->preserveAspect = true;
        // The badge lies over the cell's face and must not take the press meant for the cell's
        // button.
        cell.badge->raycastTarget = false;
        // A reference to the pointer, so that the assignment fills the slot in cell.stars and not
        // a loop copy.
        for (Image*& star : cell.stars) {
            star = &AddImage(cell.object->CreateChild("Star"), scene, art.starPicture, Theme.Ink);
            star->preserveAspect = true;
            star->raycastTarget = false;
        }
        // Stores a copy of the pointers, so every part has to be set in `cell` before this.
        _cells.push_back(cell);
    }
    // After the cells, so that they are drawn over them; presses go through to the cells.
    for (Image** ring : {&_currentRing, &_selectionRing}) {
        *ring = &AddImage(panel.CreateChild("Ring"), scene, art.ringPicture, Theme.CurrentRing);
        (*ring)->raycastTarget = false;
    }
    _selectionRing->color = Theme.Heading;
    // Kept because Refresh swaps a badge between lock and tick whenever its level's state changes.
    _lockSprite = scene.Textures().Load(art.lockPicture);
    _checkSprite = scene.Textures().Load(art.checkPicture);

    _selection = gameManager.GetCurrentLevel();
    Refresh();
    // The three handlers capture `this`, so their tokens are kept for OnDestroy to end the
    // subscriptions with the grid.
    _levelChangeToken = gameManager.OnLevelChange.Add([this](int) { Refresh(); });
    _lastUnlockedToken = gameManager.OnLastUnlockedLevelChange.Add([this] { Refresh(); });
    _generatedWonToken = gameManager.OnGeneratedLevelWon.Add([this] { Refresh(); });
}

void LevelGrid::OnDestroy() {
    // Null when the grid goes away before Build has run; there is nothing to unsubscribe then.
    if (_gameManager != nullptr) {
        _gameManager->OnLevelChange.Remove(_levelChangeToken);
        _gameManager->OnLastUnlockedLevelChange.Remove(_lastUnlockedToken);
        _gameManager->OnGeneratedLevelWon.Remove(_generatedWonToken);
    }
    _levelChangeToken = _lastUnlockedToken = _generatedWonToken = 0;
}

void LevelGrid::OpenStats() {
    StatsCard::Open(GetScene(), *_gameManager);
}

// Gives the state cached by the last Refresh, without asking the game again. A level outside the
// grid makes at() throw, a negative one too, since the cast turns it into a huge index.
LevelState LevelGrid::StateShown(int level) const {
    return _cells.at(static_cast<std::size_t>(level)).state;
}

SceneObject& LevelGrid::CellOf(int level) const {
    return *_cells.at(static_cast<std::size_t>(level)).object;
}

// Rebuilds the whole look from the game's state rather than from what changed, so it can be called
// at any time after Build.
void LevelGrid::Refresh() {
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        CellParts& cell = _cells[i];
        const int level = static_cast<int>(i);
        cell.state = _gameManager->Flow().GetLevelState(level);
        const Color colour = LevelColorProvider::GetLevelColor(level);
        // Told apart in grey as well as in colour: a lock, an outline of the level's colour on
        // the dark panel, or a full face with a tick.
        switch (cell.state) {
            case LevelState::Locked:
                cell.face->color = Theme.LockedFace;
                cell.number->color = Theme.LockedMark;
                cell.badge->sprite = _lockSprite;
                cell.badge->color = Theme.LockedMark;
                break;
            case LevelState::Unlocked:
                // The badge keeps its old sprite and colour here, as it is disabled below for this
                // state.
                cell.face->color = Color{colour.r, colour.g, colour.b, Theme.UnsolvedFaceAlpha};
                cell.number->color = colour;
                break;
            case LevelState::Solved:
                cell.face->color = colour;
                cell.number->color = Theme.Ink;
                cell.badge->sprite = _checkSprite;
                cell.badge->color = Theme.Ink;
                break;
        }
        cell.badge->enabled = cell.state != LevelState::Unlocked;
        const int stars =
            cell.state == LevelState::Solved
                ? ReadRecord(GetScene().Prefs(), ProgressPlace::Catalogue(level)).stars
                : 0;
        // A record of two stars shows all three, the third faint; a record of none hides all
        // three.
        for (std::size_t s = 0; s < cell.stars.size(); ++s) {
            cell.stars[s]->enabled = stars > 0;
            cell.stars[s]->color = static_cast<int>(s) < stars
                                       ? Theme.Ink
                                       : Color{Theme.Ink.r, Theme.Ink.g, Theme.Ink.b, 0.3f};
        }
        SetButtonActive(cell.button, nullptr, cell.state != LevelState::Locked);
    }
    RefreshEntries();
    // Without a layout there is no geometry for the rings; Layout calls Refresh again once there
    // is. The selection ring grows more than the current one, 1.24 against 1.12, so both can be
    // seen on the same cell.
    if (_pitch > 0.0f) {
        if (!PlaceEntryRing(*_currentRing))
            PlaceRing(*_currentRing, _gameManager->GetCurrentLevel(), 1.12f);
        if (_selectedEntry >= 0)
            PlaceRingOnEntry(*_selectionRing, static_cast<Entry>(_selectedEntry), 0.12f);
        else
            PlaceRing(*_selectionRing, _selection, 1.24f);
    }
    _selectionRing->enabled = _selectionShown;
}

void LevelGrid::MoveSelection(int columns, int rows) {
    const int count = CellCount();
    // Rounds up, so a partly filled last row counts: 50 cells in rows of 6 make 55 / 6 = 9 rows.
    const int rowCount = (count + _columns - 1) / _columns;
    const int entries = static_cast<int>(_entryParts.size());
    _selectionShown = true;
    if (_selectedEntry >= 0) {
        // Sideways movement is applied before a step down, so a diagonal move leaves from the new
        // entry. Moving up from the band changes nothing more.
        _selectedEntry = std::clamp(_selectedEntry + columns, 0, entries - 1);
        if (rows > 0) {
            // Down onto the top row, below the middle of the entry.
            const int column = ((2 * _selectedEntry + 1) * _columns) / (2 * entries);
            // The first step down is spent on leaving the band, so `rows` of 1 lands on row 0.
            // With 5 entries over 6 columns, entry 2 leads to column (5 * 6) / 10 = 3.
            const int row = std::min(rows - 1, rowCount - 1);
            _selection = std::min(row * _columns + column, count - 1);
            _selectedEntry = -1;
        }
        Refresh();
        return;
    }
    // Clamped within the row, so moving past its end does not wrap onto the next one.
    const int column = std::clamp(_selection % _columns + columns, 0, _columns - 1);
    const int wanted = _selection / _columns + rows;
    const int row = std::clamp(wanted, 0, rowCount - 1);
    // The last row may be short: with 50 cells in rows of 6, row 8 and column 4 would give 52,
    // which becomes 49, the last cell.
    _selection = std::min(row * _columns + column, count - 1);
    // _selection has already been set to the top row's cell. Column 3 of 6 leads to entry 3 * 5 /
    // 6 = 2, and down again to column 3; column 1 leads to entry 0, whose way down is column 0.
    if (wanted < 0 && entries > 0)
        _selectedEntry = std::min(column * entries / _columns, entries - 1);
    Refresh();
}

std::optional<LevelGrid::Entry> LevelGrid::SelectedEntry() const {
    if (_selectedEntry < 0)
        return std::nullopt;
    return static_cast<Entry>(_selectedEntry);
}

void LevelGrid::ChooseSelection() {
    if (_selectedEntry >= 0)
        ChooseEntry(static_cast<Entry>(_selectedEntry));
    else
        Choose(_selection);
}

void LevelGrid::Choose(int level) {
    // The range is tested before StateShown, which throws for a level outside the grid.
    if (level < 0 || level >= CellCount() || StateShown(level) == LevelState::Locked)
        return;
    // Held in a local, so that nothing after Close reads a member of the grid.
    GameManager& gameManager = *_gameManager;
    // Closed first, so that an advertisement the level change shows comes up alone.
    Close();
    if (level != gameManager.GetCurrentLevel())
        gameManager.Flow().GoToLevel(level);
    else
        gameManager.Flow().ReturnToRing();
}

void LevelGrid::PlaceRing(Image& ring, int level, float grow) const {
    PlaceOnGridCell(ring.GetObject(), _firstCell, _pitch, _columns, level,
                    CellSide * _pitch * grow);
}

void LevelGrid::Layout() {
    const Vector2 canvas = GetObject().RectSize();
    const int count = CellCount();
    // A square canvas counts as upright and gets 6 columns.
    _columns = canvas.x > canvas.y ? 8 : 6;
    const int rows = (count + _columns - 1) / _columns;
    // Counts every child of the band, including those added through Entries(), not just the grid's
    // own five.
    const std::size_t entryCount = _entries->ChildCount();
    const float entries = entryCount > 0 ? EntriesBand : 0.0f;
    // Every height is a share of the panel's width; the panel takes what the canvas allows.
    const float heightShare =
        2.0f * Padding + HeadingBand + entries +
        (1.0f - 2.0f * Padding) * static_cast<float>(rows) / static_cast<float>(_columns);
    // For 48 levels in 6 columns with the band in use, the share is 0.08 + 0.12 + 0.14 + 0.92 * 8
    // / 6, about 1.57 times the width.
    const float width = PlacePanelOfShare(heightShare);

    const float pad = Padding * width;
    PlaceFromTopLeft(_heading->GetObject(), {0.5f * width, pad + 0.5f * HeadingBand * width},
                     {0.6f * width, HeadingBand * width});
    _heading->pixelHeight = HeadingText * width;
    const Vector2 stats{0.2f * width, 0.6f * HeadingBand * width};
    PlaceFromTopLeft(*_stats, {pad + 0.5f * stats.x, pad + 0.5f * HeadingBand * width}, stats);
    if (auto* title = _stats->GetComponentInChildren<TextLabel>()) {
        title->GetObject().FillParent();
        title->pixelHeight = 0.45f * stats.y;
    }
    float top = pad + HeadingBand * width;
    LayoutEntries(width, top, entries * width);
    top += entries * width;

    // A panel 600 wide has 552 between its paddings, so 6 columns give a pitch of 92 and cells of
    // about 77.3, the rest being the gap.
    _pitch = (width - 2.0f * pad) / static_cast<float>(_columns);
    _firstCell = {pad, top};
    const float side = CellSide * _pitch;
    for (int level = 0; level < count; ++level) {
        CellParts& cell = _cells[static_cast<std::size_t>(level)];
        PlaceOnGridCell(*cell.object, _firstCell, _pitch, _columns, level, side);
        cell.number->GetObject().FillParent();
        cell.number->pixelHeight = NumberText * _pitch;
        const float badge = BadgeSide * side;
        // The centre lies 0.55 of the badge in from the bottom right corner, leaving a margin of
        // 0.05 of its size.
        PlaceFromTopLeft(cell.badge->GetObject(), {side - 0.55f * badge, side - 0.55f * badge},
                         {badge, badge});
        const float star = StarSide * side;
        // Subtracting 1 from the index gives offsets of -1, 0 and 1 star, which centres the row of
        // three on the cell.
        for (std::size_t s = 0; s < cell.stars.size(); ++s)
            PlaceFromTopLeft(cell.stars[s]->GetObject(),
                             {0.5f * side + (static_cast<float>(s) - 1.0f) * star, 0.6f * star},
                             {star, star});
    }
    // Comes last because the rings are placed from the pitch, first cell and entry size set above.
    Refresh();
}

}  // namespace nt
