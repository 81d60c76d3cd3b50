#pragma once
// A level played beside the ring of the catalogue, such as a generated one: its rules and the
// place its board is kept between runs.

#include <optional>
#include <string>

#include "model/Constraint.h"
#include "model/Tile.h"

namespace nt {

// What the level flow needs of a level it plays in place of the ring's. Whoever hands one to
// the flow (LevelFlow::PlaySlot) keeps it alive while it is played.
class ILevelSlot {
  public:
    virtual ~ILevelSlot() = default;

    // The level's rules, in display order.
    virtual const ConstraintList& Constraints() const = 0;
    // The number the level's undo history carries, so that a history kept for another level
    // is never replayed on this one.
    virtual int HistoryLevel() const = 0;
    // Whether a deal may leave the level solved: the catalogue's levels keep their deal (which
    // only keeps wanted paths from being laid already), generated levels are dealt again
    // until the board does not solve them.
    virtual bool MayDealSolved() const = 0;

    // The level's count of board changes, its arrangement and its undo history, kept as the
    // ring keeps its own under "boardChanges", "tiles" and "history": an arrangement is none
    // when absent, and `why`, when given, then says what was wrong with a damaged one.
    virtual int BoardChanges() const = 0;
    virtual void SetBoardChanges(int value) = 0;
    virtual std::optional<TileGrid> Tiles(std::string* why) const = 0;
    virtual void SetTiles(const TileGrid& tiles) = 0;
    virtual std::string History() const = 0;
    virtual void SetHistory(const std::string& text) = 0;

    // A board change has just solved the level.
    virtual void Won() = 0;
    // The player has just made a move of their own on the level (a swap or a turn; no undo,
    // redo, restart or deal), once it is in the history.
    virtual void Moved() {}
};

}  // namespace nt
