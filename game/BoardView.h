#pragma once
// What the game flow asks of the on-screen board (the tiles renderer implements it).

#include "model/Tile.h"

namespace nt {

// The board view as the game manager and the hint button see it. Keeps game/ free of a
// dependency on view/, which itself builds on the game manager.
class IBoardView {
  public:
    virtual ~IBoardView() = default;
    // Freezes the tiles after a win; with `animate` the gaps close with an animation.
    virtual void Lock(bool animate) = 0;
    // Lets the player move tiles again and restores the gaps.
    virtual void Unlock() = 0;
    // Marks the tiles that differ from `hint`, a solution of the current level.
    virtual void ShowHint(const TileGrid& hint) = 0;
};

}  // namespace nt
