#pragma once
// The mid-end of the game: the life of a level as plain code, with no component, scene or
// global behind it.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/prefs/KeyValueStore.h"
#include "game/Analytics.h"
#include "game/LevelSlot.h"
#include "game/Move.h"
#include "game/MoveHistory.h"
#include "game/MoveRecord.h"
#include "game/StoredKeys.h"
#include "levels/Level.h"
#include "model/Board.h"

namespace nt {

// What the level flow asks of the world around it, called at the steps where the game's
// rules call for it. The game manager answers with its scene (its notifications, the board
// view, analytics, the win sound, the ad manager); a test answers with a journal. Every call
// may do nothing.
class ILevelFlowHost {
  public:
    virtual ~ILevelFlowHost() = default;

    // The current level is now `level`; its board has not been shuffled yet.
    virtual void LevelChanged(int level) = 0;
    // The stored last unlocked level has just risen by one.
    virtual void LastUnlockedLevelChanged() = 0;

    // The standard analytics level events, for the level shown as `levelNumber`.
    virtual void ReportLevelStart(int levelNumber) = 0;
    virtual void ReportLevelComplete(int levelNumber, const AnalyticsParameters& parameters) = 0;

    // A level was won with the sound switch on.
    virtual void PlayWinSound() = 0;
    // The board view freezes after a win (with the padding animation when `animate`) and
    // is freed by every change that leaves the level unsolved.
    virtual void LockBoardView(bool animate) = 0;
    virtual void UnlockBoardView() = 0;

    // The level-won advertisement: whether one is loaded, and showing it.
    virtual bool IsLevelWonAdReady() = 0;
    virtual void ShowLevelWonAd() = 0;

    // What can be undone or redone may have changed: after every move, undo, redo, restart
    // and level change, once the history is saved.
    virtual void HistoryChanged() = 0;
    // A line for the error log: something stored was not trusted and was dropped.
    virtual void LogError(std::string_view line) = 0;
    // A board change has just won the level being played, and the history holds the move
    // that won it (also when a redo won it); after the win sound and the lock. The flow's
    // WalkingHistory tells a win an undo or a redo came back to from a new one.
    virtual void LevelWon() {}
};

// How the level grid shows a level: out of reach, playable, or solved at least once.
enum class LevelState { Locked, Unlocked, Solved };

// Runs a level's life over one board: restores the level and the arrangement from the store,
// counts board changes, reports the level's start and completion, decides whether the level
// is solved, unlocks the next one, arms the level-won advertisement, moves round the ring of
// levels with a fresh shuffle, saves the arrangement, and records the moves of the level.
//
// It also keeps the level's undo history, saved under "history" after every step and read
// back with the board. An undo, a redo or a restart changes the board like a move does, so
// each of its board changes is counted, saved and judged solved or not like any other: an
// undone win frees the board view, a redone one is won again, and the last unlocked level
// never goes back. A restart is the shuffling of a level change without the change (the count
// goes on; the level start and the advertisement follow their usual rules) and is undone in
// one step. Going to another level clears the history.
//
// The store and the host are used by reference and must outlive the flow. The levels are a
// ring of constraint lists (the catalogue unless another is given), also not copied.
//
// Beside the ring the flow plays levels from elsewhere (ILevelSlot: generated ones) over the
// same board, one at a time. While one is played its count, arrangement and history go to the
// slot, and nothing of the ring is written: "currentLevel", "boardChanges", "tiles",
// "history", "lastUnlockedLevel" and "solvedLevels" keep what they held, and the level events
// of analytics are the ring's alone. Going back to the ring brings its level back as it was
// left.
class LevelFlow {
  public:
    // The creation phase: the level stored under "currentLevel" (one outside the ring starts
    // at the first level, and the store is made to agree) and a board over the stored tiles,
    // or a random one. Raises nothing and does not compare the board with the level. With
    // `startIn`, that slot is played from the start and the board is built over its tiles;
    // without them its level is dealt (the reset's shuffles raise nothing yet) and stored.
    LevelFlow(IKeyValueStore& store, ILevelFlowHost& host,
              std::span<const ConstraintList> levels = Level::Levels(),
              ILevelSlot* startIn = nullptr);
    // Stops listening to the board.
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;

    // The start phase, once the board view is up: locks the view at once if the restored
    // board already solves the level (reporting nothing, arming nothing), then follows every
    // board change.
    void Start();
    // Stops following the board; Start may follow again.
    void Stop();

    // The board; the same board serves every level.
    Board& GetBoard() const { return *_board; }
    // Takes `board` in place of the current one, following it if the old one was followed.
    void SetBoard(std::unique_ptr<Board> board);

    // The ring's current level, also while a slot is played.
    int GetCurrentLevel() const { return _level; }
    // The rules of the level being played: the ring's level or the slot's.
    const ConstraintList& GetCurrentConstraints() const;
    int LevelCount() const { return static_cast<int>(_levels.size()); }
    // The stored last unlocked level, pulled into the ring.
    int LastUnlockedLevel() const;
    // True when the last unlocked level is the last of the ring.
    bool AllLevelsUnlocked() const;
    // True when every tile meets its neighbours and every constraint of the level holds.
    bool IsLevelSolved() const;

    // Move one level round the ring (47 to 0, 0 to 47), whatever is unlocked: store the new
    // level and a count of 0, tell the host, reshuffle, then offer an armed advertisement.
    // While a slot is played these leave it for the ring.
    void NextLevel();
    void PreviousLevel();
    // The same single level change to any level (pulled into the ring), for a jump of several
    // levels at once: one notification, one reset, one look at the advertisement.
    void GoToLevel(int level);
    // Whether `level` lies beyond the last unlocked level, or else whether it was ever solved
    // (every level below the last unlocked one was).
    LevelState GetLevelState(int level) const;
    // Shuffles until no path-exists constraint of the level already holds and, for a slot
    // that may not be dealt solved, until the board does not solve the level; every shuffle
    // is a counted board change.
    void Reset();
    // Shows the level-won advertisement if one is armed and ready, and disarms it.
    void ShowLevelWonAdIfAppropriate();
    // Everything one board change sets off, in the game's order; Start subscribes it.
    void OnBoardChange();

    // Makes `move` on the board, which then runs OnBoardChange like any drop or tap.
    void Play(const Move& move);
    // The moves made on the board since the current level's reset (or since the board was
    // restored or replaced), however they were made.
    const MoveRecord& Record() const { return _record; }

    // Takes back the last step in force, or makes again the last one taken back; nothing when
    // there is none.
    bool CanUndo() const { return _history.CanUndo(); }
    bool CanRedo() const { return _history.CanRedo(); }
    void Undo();
    void Redo();
    // True while an undo or a redo changes the board: a win it makes is one the player made
    // before, already counted then.
    bool WalkingHistory() const { return _walking; }
    // Deals the current level afresh as a level change does (Reset), as one step of the
    // history; what could be redone is dropped, as after any new move.
    void Restart();
    const MoveHistory& History() const { return _history; }

    // Plays `slot` in place of the ring's level. `fresh` deals it as a level change deals a
    // level: a count of 0, the host told, the reset, an empty history, then an armed
    // advertisement. Otherwise the level resumes as a restart of the game restores one: the
    // board takes the slot's arrangement (dealt afresh, uncounted, when there is none, with
    // one log line when it was damaged) and its history, and one board change lets every
    // listener see the level, counted by nobody; a solved board is locked without animation.
    void PlaySlot(ILevelSlot& slot, bool fresh);
    // The ring's level again, resumed as PlaySlot resumes a slot; nothing in the ring.
    void ReturnToRing();
    // The slot being played, or null in the ring.
    ILevelSlot* PlayedSlot() const { return InRing() ? nullptr : _slot; }
    bool InRing() const { return _slot == &_ring; }

    // `level` pulled into a ring of `levelCount` levels: stored indices the game never writes
    // (hand-edited or damaged preferences) must not reach past the end of a table.
    static int ClampLevel(int level, int levelCount);

  private:
    // The ring's own level as a slot, over the ring's keys.
    class RingSlot final : public ILevelSlot {
      public:
        explicit RingSlot(LevelFlow& flow) : _flow(flow) {}
        const ConstraintList& Constraints() const override;
        int HistoryLevel() const override { return _flow._level; }
        bool MayDealSolved() const override { return true; }
        int BoardChanges() const override;
        void SetBoardChanges(int value) override;
        std::optional<TileGrid> Tiles(std::string* why) const override;
        void SetTiles(const TileGrid& tiles) override;
        std::string History() const override;
        void SetHistory(const std::string& text) override;
        // Reports the completion, unlocks the next level and marks this one solved.
        void Won() override;

      private:
        LevelFlow& _flow;
    };

    void ChangeLevel(int level);
    // The fresh start of the slot being played: count, host, reset, history, advertisement.
    void Deal();
    // The slot being played taken up where it was left (see PlaySlot).
    void Resume();
    int LastLevelIndex() const { return LevelCount() - 1; }
    // The stored history if it can be trusted for the restored level and board; else one
    // log line and an empty history.
    void RestoreHistory();
    // Drops what the ring's keys hold that the game could not have written (texts of other
    // kinds, a negative count), each with one line. The last unlocked level is read clamped
    // and left as stored.
    void DropDamagedRingValues();
    // Runs `change` as a step the history already knows about, so that the board changes it
    // makes add nothing to it.
    template <typename Change>
    void WithHistoryHeld(Change&& change);
    // Adds a step to the history, with one log line the first time the oldest is forgotten.
    void AddToHistory(HistoryStep step);
    // Saves the history and tells the host.
    void HistoryUpdated();
    // Undo (back) or redo (forward).
    void WalkHistory(bool forward);
    void MarkSolved(int level);

    IKeyValueStore& _store;
    ILevelFlowHost& _host;
    std::span<const ConstraintList> _levels;
    int _level = 0;
    RingSlot _ring{*this};
    // The level being played: &_ring, or a slot from outside.
    ILevelSlot* _slot = &_ring;
    // Set while Resume brings a level back: its board changes are nobody's moves.
    bool _resuming = false;
    // Armed by a winning change, consumed by the next level change; never stored.
    bool _showLevelWonVideo = false;
    std::unique_ptr<Board> _board;
    EventToken _boardChangeToken = 0;
    MoveRecord _record;
    MoveHistory _history;
    // Set while an undo, redo, restart or level change makes its board changes.
    bool _historyHeld = false;
    // Set while an undo or a redo makes its board change.
    bool _walking = false;
    // Set while a level that may not be dealt solved is shuffled: a shuffle that solves it
    // is only a step of the deal, no win.
    bool _dealing = false;
    // Set once the history has reached MoveHistory::MaxSteps in this run, which is logged once.
    bool _historyFull = false;
};

}  // namespace nt
