/*
 * Changes a board by single moves or to a whole stored arrangement. ReplayMoves runs ApplyMove
 * over a list in order, and Inverse gives the move that takes one back. Rearrange instead works
 * out the final grid first, installs it in one step and then raises the board's events itself.
 */
#include "game/Move.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/GamePreferences.h"

namespace nt {

namespace {

// Throws std::out_of_range for a cell outside the grid, before the move that names it has changed
// anything.
Tile& TileAt(Board& board, Cell cell) {
    if (cell.row < 0 || cell.row >= Board::Rows || cell.column < 0 ||
        cell.column >= Board::Columns) {
        throw std::out_of_range("move cell off the board");
    }
    return *board.Tiles[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
}

}  // namespace

// Swapping the same two cells again restores them, so a swap is its own inverse.
Move Move::Inverse() const {
    switch (kind) {
        case Kind::Swap:
            return *this;
        case Kind::RotateRight:
            return RotateLeft(cell);
        case Kind::RotateLeft:
            return RotateRight(cell);
    }
    return *this;
}

void ApplyMove(Board& board, const Move& move) {
    Tile& tile = TileAt(board, move.cell);
    switch (move.kind) {
        case Move::Kind::Swap:
            board.Swap(tile, TileAt(board, move.other));
            return;
        case Move::Kind::RotateRight:
            board.RotateRight(tile);
            return;
        case Move::Kind::RotateLeft:
            if (!tile.CanRotate())
                return;
            // Two left turns on the tile itself and one right turn through the board add up to a
            // single left turn, with the board handling the last step. The check above keeps the
            // direct turns off a tile that cannot rotate.
            tile.RotateLeft();
            tile.RotateLeft();
            board.RotateRight(tile);
            return;
    }
}

void ReplayMoves(Board& board, std::span<const Move> moves) {
    for (const Move& move : moves)
        ApplyMove(board, move);
}

// Matches tiles by type, cell by cell in row order, then sets rotations. Text that does not parse
// throws std::invalid_argument before the board is touched.
void Rearrange(Board& board, const std::string& arrangement) {
    const std::optional<TileGrid> target = GamePreferences::Deserialize(arrangement);
    if (!target)
        throw std::invalid_argument("not an arrangement of the tile set");
    constexpr int Cells = Board::Rows * Board::Columns;
    const auto at = [](auto& grid, int k) -> auto& {
        return grid[static_cast<std::size_t>(k / Board::Columns)]
                   [static_cast<std::size_t>(k % Board::Columns)];
    };
    // Worked out on a copy of the grid first, so that listeners only ever see the board
    // settled in its new arrangement, and a board of other tiles is left alone.
    TileGrid grid = board.Tiles;
    for (int k = 0; k < Cells; ++k) {
        const TileType wanted = at(*target, k)->Type;
        if (at(grid, k)->Type == wanted)
            continue;
        // Looks first for a tile that is not already where the target wants its type. With types B
        // A A and target A A B, cell 0 takes the tile from cell 2 and leaves the middle one in
        // place, so two tiles move instead of three.
        int from = k + 1;
        while (from < Cells &&
               (at(grid, from)->Type != wanted || at(*target, from)->Type == wanted))
            ++from;
        if (from == Cells) {
            from = k + 1;
            while (from < Cells && at(grid, from)->Type != wanted)
                ++from;
        }
        if (from == Cells)
            throw std::invalid_argument("the arrangement holds other tiles than the board");
        std::swap(at(grid, k), at(grid, from));
    }

    bool changed = false;
    std::vector<TilePtr> moved;
    for (int k = 0; k < Cells; ++k) {
        // Compares the pointers, not the types, so a tile counts as moved only when a different
        // tile object now fills the cell.
        if (at(grid, k) != at(board.Tiles, k))
            moved.push_back(at(grid, k));
    }
    board.Tiles = grid;
    for (const TilePtr& tile : moved) {
        board.OnTilePositionChange.Raise(*tile);
        changed = true;
    }
    // Rotations belong to the target's cells, so they are compared only once each tile sits in its
    // final cell.
    for (int k = 0; k < Cells; ++k) {
        const TilePtr tile = at(board.Tiles, k);
        const TileRotation wanted = at(*target, k)->Rotation;
        if (tile->Rotation == wanted)
            continue;
        tile->Rotation = wanted;
        board.OnTileRotationChange.Raise(*tile);
        changed = true;
    }
    // One board change covers the whole rearrangement; an arrangement the board already has raises
    // none.
    if (changed)
        board.OnBoardChange.Raise();
}

}  // namespace nt
