#pragma once
// The moves of a level as values, told from the board itself after each change.

#include <array>
#include <string>
#include <vector>

#include "game/Move.h"

namespace nt {

// Remembers which tile stood in each cell and how it was turned, and at every board change
// writes down the move that leads from there to the board: the view moves tiles through the
// board directly, so the board is where every move can be seen, whoever made it. A change
// that is no single move (a shuffle, tiles set behind the board's back) starts the record
// again from the board as it now is; a change that left every cell as it was adds nothing.
class MoveRecord {
  public:
    // What one board change turned out to be: no change at all, one move (now the last of
    // Moves()), or something else, after which the record started again.
    enum class Observed { Nothing, Move, Restart };

    // Forgets the moves; the next ones start from `board`.
    void Restart(const Board& board);
    // Adds the move from the remembered board to `board`, or restarts from it.
    Observed Observe(const Board& board);

    // The arrangement the moves start from, in the text form of GamePreferences::Serialize.
    const std::string& Start() const { return _start; }
    // The moves since the start, oldest first.
    const std::vector<Move>& Moves() const { return _moves; }

  private:
    void Remember(const Board& board);

    std::string _start;
    std::vector<Move> _moves;
    // Row-major, from the bottom row; the addresses identify tiles and are never followed.
    std::array<const Tile*, 9> _tiles{};
    std::array<TileRotation, 9> _rotations{};
};

}  // namespace nt
