#pragma once
// The player's moves as values: what a tap or a drop does to the board, written down by cell
// so that it can be applied, recorded, inverted and replayed on any board.

#include <span>
#include <string>

#include "model/Board.h"

namespace nt {

// A cell of the board; row 0 is the bottom row, column 0 the left column.
struct Cell {
    int row = 0;
    int column = 0;

    bool operator==(const Cell&) const = default;
};

// One move: two cells exchange their tiles, or the tile of one cell turns a quarter.
//
// A turn left is the inverse of the tap's turn right. The board has only the tap's turn, so
// ApplyMove sets the tile two steps back without telling anyone and lets the board's own turn
// right finish it: one rotation change and one board change, so the game counts a turn left,
// like every move, as one board change. For a tile with two rotations left and right are the
// same turn; a tile that cannot turn ignores both, and the board then raises nothing.
struct Move {
    enum class Kind { Swap, RotateRight, RotateLeft };

    Kind kind = Kind::RotateRight;
    // The turned cell, or the first cell of a swap.
    Cell cell;
    // The second cell of a swap; equal to `cell` for a turn.
    Cell other;

    static Move Swap(Cell first, Cell second) { return {Kind::Swap, first, second}; }
    static Move RotateRight(Cell cell) { return {Kind::RotateRight, cell, cell}; }
    static Move RotateLeft(Cell cell) { return {Kind::RotateLeft, cell, cell}; }

    // The move that undoes this one: a swap is its own inverse, a turn right undoes a turn
    // left and the other way round.
    Move Inverse() const;

    bool operator==(const Move&) const = default;
};

// Makes `move` on `board` through Board::Swap and Board::RotateRight, so every listener hears
// of it exactly as of a player's drop or tap. Throws std::out_of_range for a cell off the
// grid, changing nothing.
void ApplyMove(Board& board, const Move& move);

// Applies `moves` in order.
void ReplayMoves(Board& board, std::span<const Move> moves);

// Brings back a whole arrangement in one board change, as undoing a restart must: moves and
// turns the board's own tiles (any tile of the right type serves, one already in its cell
// stays) until every cell shows the type and rotation `arrangement` gives it, in the text form
// of GamePreferences::Serialize. Raises a position change for each tile moved, a rotation
// change for each tile turned, then one board change; nothing when the board already shows
// it. Throws std::invalid_argument, changing nothing, for a text that is not an arrangement
// of this board's tiles.
void Rearrange(Board& board, const std::string& arrangement);

}  // namespace nt
