/*
 * Finds out which move was made by comparing the board with the tile addresses and rotations
 * remembered from the previous look. Observe sorts the differing cells into moved and turned,
 * accepts one turn or one clean exchange as a move, and otherwise restarts the record. Restart has
 * to run on the board first, so that there is something to compare with.
 */
#include "game/MoveRecord.h"

#include <optional>

#include "game/GamePreferences.h"

namespace nt {

namespace {

constexpr std::size_t CellCount = Board::Rows * Board::Columns;

const Tile& TileAt(const Board& board, std::size_t k) {
    return *board.Tiles[k / Board::Columns][k % Board::Columns];
}

Cell CellAt(std::size_t k) {
    return {static_cast<int>(k / Board::Columns), static_cast<int>(k % Board::Columns)};
}

// The turn that takes a tile of `type` from `before` to `after`; the tap's turn when both do.
std::optional<Move::Kind> TurnBetween(TileType type, TileRotation before, TileRotation after) {
    // Turning a scratch tile leaves the rules of rotation to Tile. Right is tried first, so it
    // wins for a tile with two rotations, where both turns end alike.
    Tile right(type, before);
    right.RotateRight();
    if (right.Rotation == after)
        return Move::Kind::RotateRight;
    Tile left(type, before);
    left.RotateLeft();
    if (left.Rotation == after)
        return Move::Kind::RotateLeft;
    return std::nullopt;
}

}  // namespace

void MoveRecord::Restart(const Board& board) {
    _moves.clear();
    _start = GamePreferences::Serialize(board.Tiles);
    Remember(board);
}

MoveRecord::Observed MoveRecord::Observe(const Board& board) {
    std::array<std::size_t, CellCount> moved{};
    std::array<std::size_t, CellCount> turned{};
    std::size_t movedCount = 0;
    std::size_t turnedCount = 0;
    for (std::size_t k = 0; k < CellCount; ++k) {
        const Tile& tile = TileAt(board, k);
        // Comparing addresses shows an exchange even between two tiles of the same type and
        // rotation. A moved tile is not tested for a turn here, so the swap case compares
        // rotations itself.
        if (&tile != _tiles[k])
            moved[movedCount++] = k;
        else if (tile.Rotation != _rotations[k])
            turned[turnedCount++] = k;
    }
    if (movedCount == 0 && turnedCount == 0)
        return Observed::Nothing;

    std::optional<Move> move;
    if (movedCount == 0 && turnedCount == 1) {
        const std::size_t k = turned[0];
        const Tile& tile = TileAt(board, k);
        // A rotation two quarters away matches neither turn, unless the tile's own rules make it
        // so; `move` then stays empty and the record restarts.
        if (const auto kind = TurnBetween(tile.Type, _rotations[k], tile.Rotation))
            move = Move{*kind, CellAt(k), CellAt(k)};
    } else if (movedCount == 2 && turnedCount == 0) {
        // Each tile must stand, unturned, where the other stood.
        const std::size_t a = moved[0];
        const std::size_t b = moved[1];
        const Tile& atA = TileAt(board, a);
        const Tile& atB = TileAt(board, b);
        if (&atA == _tiles[b] && &atB == _tiles[a] && atA.Rotation == _rotations[b] &&
            atB.Rotation == _rotations[a]) {
            move = Move::Swap(CellAt(a), CellAt(b));
        }
    }
    if (!move) {
        Restart(board);
        return Observed::Restart;
    }
    _moves.push_back(*move);
    // The next change must be measured from this board, or it would be seen together with the move
    // just recorded.
    Remember(board);
    return Observed::Move;
}

void MoveRecord::Remember(const Board& board) {
    for (std::size_t k = 0; k < CellCount; ++k) {
        const Tile& tile = TileAt(board, k);
        _tiles[k] = &tile;
        _rotations[k] = tile.Rotation;
    }
}

}  // namespace nt
