#pragma once
// One way to play a generated level (the daily puzzle, an endless run, a shared code): the
// level it holds and the keys its board is kept under.

#include <functional>
#include <optional>
#include <string>

#include "engine/prefs/KeyValueStore.h"
#include "game/LevelSlot.h"
#include "game/StoredKeys.h"
#include "generate/LevelGenerator.h"

namespace nt {

// A slot the level flow plays a generated level in. Its board is kept under the keys of its way
// (rows of StoredKeys with the part "<way>"), so the ring's keys never see it: "<way>Tiles",
// "<way>History" and "<way>BoardChanges", read and written as the ring reads and writes its
// own, and "<way>BoardCode", the share code of the level the board was kept for.
class GeneratedSlot final : public ILevelSlot {
  public:
    // Keys of `way` ("daily" gives "dailyTiles" …) in `store`, which must outlive it.
    GeneratedSlot(IKeyValueStore& store, std::string way);

    // The held level's rules; none while nothing is held.
    const ConstraintList& Constraints() const override;
    int HistoryLevel() const override { return _historyLevel; }
    // A generated level is never dealt solved.
    bool MayDealSolved() const override { return false; }
    int BoardChanges() const override;
    void SetBoardChanges(int value) override;
    std::optional<TileGrid> Tiles(std::string* why) const override;
    void SetTiles(const TileGrid& tiles) override;
    std::string History() const override;
    void SetHistory(const std::string& text) override;
    // Runs onWon, and onMoved.
    void Won() override;
    void Moved() override;

    // The level the slot holds, or null; Hold replaces it, naming it `historyLevel` in its
    // undo history.
    const GeneratedLevel* Level() const { return _level ? &*_level : nullptr; }
    void Hold(GeneratedLevel level, int historyLevel);
    // True when it holds the level of `seed` and `tier`.
    bool Holds(std::uint64_t seed, Difficulty tier) const;
    // Whether a board is stored, and forgetting it (arrangement, history and count), for a
    // slot that takes another level.
    bool HasBoard() const;
    void ClearBoard();
    // The share code of the level the stored board belongs to (empty when none was kept: a
    // board of an earlier version of the game), and keeping it.
    std::string BoardCode() const;
    void SetBoardCode(const std::string& code);
    // Drops stored values of its keys that the game could not have written (a board or history
    // that is no text, a count that is no whole number from 0), each with one line; a board
    // that goes takes its history and count with it. False when something was dropped.
    bool DropDamaged(const StoredValueLog& logError);

    // Called when a board change solves the held level, and when the player makes a move on
    // it.
    std::function<void()> onWon;
    std::function<void()> onMoved;

  private:
    IKeyValueStore& _store;
    std::string _way;
    std::optional<GeneratedLevel> _level;
    int _historyLevel = 0;
};

}  // namespace nt
