#include "game/Move.h"

#include <stdexcept>

namespace nt {

namespace {

Tile& TileAt(Board& board, Cell cell) {
    if (cell.row < 0 || cell.row >= Board::Rows || cell.column < 0 ||
        cell.column >= Board::Columns) {
        throw std::out_of_range("move cell off the board");
    }
    return *board.Tiles[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.column)];
}

}  // namespace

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

}  // namespace nt
