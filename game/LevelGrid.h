#pragma once
// The level grid: every level as a cell, locked, unlocked or solved, and a way to any
// unlocked one.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Components.h"
#include "engine/ui/ModalCard.h"
#include "game/LevelFlow.h"

namespace nt {

class GameManager;

// The pictures of the grid beyond its frame.
struct LevelGridArt : ModalCardArt {
    // A cell's face (a white rounded square, tinted by the cell's state).
    std::string cellPicture = "art/panel.png";
    // The badges of a locked and of a solved level.
    std::string lockPicture = "art/lock.png";
    std::string checkPicture = "art/check.png";
    // Drawn round the level being played, and round the selection of keys and gamepads.
    std::string ringPicture = "art/cell_ring.png";
    // The stars a solved level won (level<level>Stars), lit in ink and the rest faint.
    std::string starPicture = "art/star.png";
};

// A card over the game with a heading, a band for other ways to play, and one cell per level
// of the game manager's ring, numbered from 1, in rows of six on an upright screen and of eight
// on a wide one. A locked level shows a lock and takes no press; an unlocked one shows its
// number in the level's colour; a solved one is filled with that colour and ticked, and shows the
// stars of its best solve once it has won any. The level being played wears a ring.
//
// Choosing an unlocked level closes the grid and goes there as the level buttons do: one level
// change (GameManager::GoToLevel) with its reset and its look at the level-won advertisement.
// Choosing the level being played only closes the grid; while a generated level is played,
// choosing the ring's current level goes back to it as it was left.
//
// The band holds five entries: "Daily" (today's puzzle, with the streak of solved days, filled
// in its colour once today's is solved), "Endless" (the endless run where it stands), "Code"
// (the card that opens a level by its share code), "Days" (the calendar of daily puzzles) and
// "Share" (the result of the level being played). The entry of the way being played wears the
// ring.
//
// Keys and gamepads drive it through MoveSelection, ChooseSelection and Close (from ModalCard);
// the selection starts on the level being played and shows once it is first moved. Up from the
// top row of cells it goes on to the band's entries, and down from them back to the cells.
class LevelGrid : public CardOf<LevelGrid, LevelGridArt, GameManager> {
  public:
    static constexpr const char* ObjectName = "Level grid";

    // How the cell of `level` shows it, and the cell itself (a button with its face).
    LevelState StateShown(int level) const;
    SceneObject& CellOf(int level) const;
    int CellCount() const { return static_cast<int>(_cells.size()); }
    // Cells in a row, as laid out for the canvas now.
    int Columns() const { return _columns; }

    // Where other ways to play put their entries: each child of it is laid out as a button in
    // one row between the heading and the cells, sharing the row's width, and the band takes
    // no room while it is empty.
    SceneObject& Entries() const { return *_entries; }

    // The grid's own entries, and what their title and second line read.
    enum class Entry { Daily, Endless, Code, Calendar, Share };
    SceneObject& EntryOf(Entry entry) const;
    std::string EntryText(Entry entry) const;
    // Opens the stats card over the grid (the "Stats" button left of the heading, or the
    // stats command's key or controller button while the grid is up).
    void OpenStats();
    // Closes the grid and plays today's puzzle or the endless run (resumed as left, or only
    // closing when it is already on the board), or opens the code card or the calendar; or
    // shares the result of the level being played, keeping the grid up with what it did.
    void ChooseEntry(Entry entry);

    // ---- keys and gamepads ----

    // The selected level (while the selection is in the band: the cell it left the cells
    // from), and whether its ring shows.
    int Selection() const { return _selection; }
    bool SelectionShown() const { return _selectionShown; }
    // The selected entry of the band, or none while the selection is on the cells.
    std::optional<Entry> SelectedEntry() const;
    // Moves the selection `columns` cells right (negative: left) and `rows` down (negative:
    // up), stopping at the edges, and shows it. Above the top row lies the band of entries.
    void MoveSelection(int columns, int rows);
    // Chooses the selected level or entry, as a press on it does.
    void ChooseSelection();
    // Chooses `level`: nothing when it is locked, else the grid closes and, for another level
    // than the one being played, the game goes there.
    void Choose(int level);

  protected:
    void Layout() override;
    void OnDestroy() override;

  private:
    friend CardOf;
    struct EntryParts {
        SceneObject* object = nullptr;
        Image* face = nullptr;
        TextLabel* title = nullptr;
        TextLabel* detail = nullptr;
    };
    struct CellParts {
        SceneObject* object = nullptr;
        Image* face = nullptr;
        Button* button = nullptr;
        TextLabel* number = nullptr;
        Image* badge = nullptr;
        // The stars of the level's record, along the cell's top edge.
        std::array<Image*, 3> stars{};
        LevelState state = LevelState::Locked;
    };

    void Build(GameManager& gameManager, const LevelGridArt& art);
    void BuildEntries(const LevelGridArt& art);
    void RefreshEntries();
    void LayoutEntries(float width, float top, float band);
    // Puts `ring` round the entry of the generated way being played; false in the ring.
    bool PlaceEntryRing(Image& ring) const;
    // Puts `ring` round `entry`, grown by `grow` of the entry's height on every side.
    void PlaceRingOnEntry(Image& ring, Entry entry, float grow) const;
    // Shows every level's state and the ring of the level being played.
    void Refresh();
    void PlaceRing(Image& ring, int level, float grow) const;

    GameManager* _gameManager = nullptr;
    std::vector<CellParts> _cells;
    std::vector<EntryParts> _entryParts;
    TextLabel* _heading = nullptr;
    // The button left of the heading that opens the stats card.
    SceneObject* _stats = nullptr;
    SceneObject* _entries = nullptr;
    Image* _currentRing = nullptr;
    Image* _selectionRing = nullptr;
    Sprite _lockSprite;
    Sprite _checkSprite;
    int _columns = 6;
    int _selection = 0;
    // The selected entry of the band, or -1 while the selection is on the cells.
    int _selectedEntry = -1;
    // What the share entry's second line says once it was chosen.
    std::string _shareNote;
    bool _selectionShown = false;
    // The entries' size, from the last layout.
    Vector2 _entrySize;
    // The cells' pitch and the top left of the first cell, from the last layout.
    float _pitch = 0.0f;
    Vector2 _firstCell;
    EventToken _levelChangeToken = 0;
    EventToken _lastUnlockedToken = 0;
    EventToken _generatedWonToken = 0;
};

}  // namespace nt
