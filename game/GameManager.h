#pragma once
// The component that owns the board and runs the life of a level.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Components.h"
#include "game/Analytics.h"
#include "game/GeneratedModes.h"
#include "game/LevelFlow.h"
#include "levels/Level.h"
#include "model/Board.h"

namespace nt {

class AdManager;
class ModalCard;
class IBoardView;
class SolutionsManager;

// The scene's face of the level flow (game/LevelFlow.h), which restores the level and the
// tile arrangement, counts board changes, reports analytics, detects a solved level, unlocks
// the next one, arms the level-won advertisement, moves between levels with a fresh shuffle
// and saves progress. The component adds what needs the scene: the flow is made in the
// creation phase over the scene's preferences store and started in the start phase, its
// calls out land on the references below, and the back key closes an open card of the game's
// own (how to play, the keys, settings, the grid, the code card) or else quits.
//
// Beside the ring it plays generated levels (game/GeneratedModes.h): the daily puzzle, an
// endless run and levels opened from a share code. They are made and restored in the creation
// phase too, before the flow, which then starts in the way stored under "mode". While one is
// played, GetCurrentLevel still names the ring's level; Mode, PlayedLevel and ColorLevel tell
// the components what is on the board, and every change between them is a level change.
class GameManager : public Component {
  public:
    // Raised after the last unlocked level rose by one.
    Event<> OnLastUnlockedLevelChange;
    // Raised when the current level changes, with the new 0-based index.
    Event<int> OnLevelChange;
    // Raised when what can be undone or redone may have changed.
    Event<> OnHistoryChange;
    // Raised when a board change solves a generated level.
    Event<> OnGeneratedLevelWon;
    // Raised when a board change solves the level being played, of the ring or generated,
    // once the history holds the winning move.
    Event<> OnLevelWon;

    // The board view, set in the scene.
    IBoardView* tilesRenderer = nullptr;
    // Played when a level is solved, set in the scene.
    AudioSource* winSound = nullptr;
    // The ad manager, set in the scene.
    AdManager* adManager = nullptr;
    // The analytics service, set in the scene.
    IAnalytics* analytics = nullptr;
    // A share code to play from the start (the command line's --level), set in the scene.
    std::string startCode;

    GameManager();
    ~GameManager() override;

    // The board, created in the creation phase; the same board serves every level.
    Board& GetBoard() const { return _flow->GetBoard(); }
    // Replaces the board (the property's setter); only after the creation phase.
    void SetBoard(std::unique_ptr<Board> board);
    // Index of the current level.
    int GetCurrentLevel() const { return _flow->GetCurrentLevel(); }
    // The current level's constraints.
    const ConstraintList& GetCurrentConstraints() const { return _flow->GetCurrentConstraints(); }
    // The stored last unlocked level index (default 0).
    static int LastUnlockedLevel();
    // True when the stored last unlocked level is the last of the catalogue.
    static bool AllLevelsUnlocked();
    // True when every tile meets its neighbours and every constraint of the level holds.
    bool IsLevelSolved() const { return _flow->IsLevelSolved(); }
    // Moves one level forward in the ring (47 wraps to 0).
    void NextLevel() { _flow->NextLevel(); }
    // Moves one level back in the ring (0 wraps to 47).
    void PreviousLevel() { _flow->PreviousLevel(); }
    // Reshuffles until no path-exists constraint of the level already holds.
    void Reset() { _flow->Reset(); }
    // Shows the level-won advertisement if one is armed and ready, and disarms it.
    void ShowLevelWonAdIfAppropriate() { _flow->ShowLevelWonAdIfAppropriate(); }
    // Callback of the board's OnBoardChange.
    void OnBoardChange() { _flow->OnBoardChange(); }

    // The level's life beyond what the design names here: the level count, jumps to any level
    // and the level grid's states, undo, redo and restart, the way back to the ring.
    LevelFlow& Flow() const { return *_flow; }

    // ---- generated levels ----

    // What is on the board, and its generated level (null for the ring's).
    PlayMode Mode() const { return _modes->ModeOf(_flow->PlayedSlot()); }
    const GeneratedLevel* PlayedLevel() const { return _modes->LevelOf(_flow->PlayedSlot()); }
    // The catalogue level whose colour the level on the board wears: the ring's level, or the
    // first of the run of its difficulty.
    int ColorLevel() const;
    // How the level number shows a generated level ("Dec 24", "Endless 7", "Shared") and its
    // share code; both empty for the ring's.
    std::string LevelLabel() const { return _modes->Label(_flow->PlayedSlot()); }
    std::string LevelCode() const { return _modes->Code(_flow->PlayedSlot()); }
    // The generated levels: the ways in and out (OpenDaily, OpenEndless, NextEndless, OpenCode,
    // each given Flow() and each one level change) and why startCode opened nothing.
    GeneratedModes& Modes() const { return *_modes; }

    // The catalogue's stored solutions over the scene's resources, made at the first call and
    // shared by whatever reads them (the hint button, the par under the level number), so each
    // level's records are read and held once.
    SolutionsManager& Solutions();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The open card of the game's own (none under an advertisement), told to the platform
    // when that changes (IAppServices::SetCardOpen).
    ModalCard* FollowCards();

    // Answers the flow with the references above as they stand at each call, so that one the
    // scene clears later (a destroyed board view) is no longer reached.
    class FlowHost final : public ILevelFlowHost {
      public:
        explicit FlowHost(GameManager& manager) : _manager(manager) {}
        void LevelChanged(int level) override;
        void LastUnlockedLevelChanged() override;
        void ReportLevelStart(int levelNumber) override;
        void ReportLevelComplete(int levelNumber, const AnalyticsParameters& parameters) override;
        void PlayWinSound() override;
        void LockBoardView(bool animate) override;
        void UnlockBoardView() override;
        bool IsLevelWonAdReady() override;
        void ShowLevelWonAd() override;
        void HistoryChanged() override;
        void LogError(std::string_view line) override;
        void LevelWon() override;

      private:
        GameManager& _manager;
    };

    FlowHost _host{*this};
    bool _cardOpen = false;
    std::unique_ptr<GeneratedModes> _modes;
    std::unique_ptr<LevelFlow> _flow;
    std::unique_ptr<SolutionsManager> _solutions;
};

}  // namespace nt
