#pragma once
// The component that owns the board and runs the life of a level.

#include <memory>

#include "engine/Components.h"
#include "game/Analytics.h"
#include "levels/Level.h"
#include "model/Board.h"

namespace nt {

class AdManager;
class IBoardView;

// Restores the level and the tile arrangement, counts board changes, reports analytics,
// detects a solved level, unlocks the next one, arms the level-won advertisement, moves
// between levels with a fresh shuffle, saves progress, and quits on the back key.
class GameManager : public Component {
  public:
    // Raised after the last unlocked level rose by one.
    Event<> OnLastUnlockedLevelChange;
    // Raised when the current level changes, with the new 0-based index.
    Event<int> OnLevelChange;

    // The board view, set in the scene.
    IBoardView* tilesRenderer = nullptr;
    // Played when a level is solved, set in the scene.
    AudioSource* winSound = nullptr;
    // The ad manager, set in the scene.
    AdManager* adManager = nullptr;
    // The analytics service, set in the scene.
    IAnalytics* analytics = nullptr;

    // The board, created in the creation phase; the same board serves every level.
    Board& GetBoard() const { return *_board; }
    // Replaces the board (the property's setter).
    void SetBoard(std::unique_ptr<Board> board) { _board = std::move(board); }
    // Index of the current level.
    int GetCurrentLevel() const { return _level; }
    // The current level's constraints.
    const ConstraintList& GetCurrentConstraints() const { return Level::Get(_level); }
    // The stored last unlocked level index (default 0).
    static int LastUnlockedLevel();
    // True when the stored last unlocked level is the last of the catalogue.
    static bool AllLevelsUnlocked();
    // True when every tile meets its neighbours and every constraint of the level holds.
    bool IsLevelSolved() const;
    // Moves one level forward in the ring (47 wraps to 0).
    void NextLevel();
    // Moves one level back in the ring (0 wraps to 47).
    void PreviousLevel();
    // Reshuffles until no path-exists constraint of the level already holds.
    void Reset();
    // Shows the level-won advertisement if one is armed and ready, and disarms it.
    void ShowLevelWonAdIfAppropriate();
    // Callback of the board's OnBoardChange.
    void OnBoardChange();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ChangeLevel(int level);

    int _level = 0;
    bool _showLevelWonVideo = false;
    std::unique_ptr<Board> _board;
    EventToken _boardChangeToken = 0;
};

}  // namespace nt
