#pragma once
// Par: the fewest moves from a board to any solution of its level, where a move is a swap of
// any two tiles or one clockwise quarter turn of one tile (a tap).

#include <cstdint>
#include <optional>
#include <span>

#include "model/Tile.h"

namespace nt {

// Exact, by a search over the level's solutions and, for each, every way of sending the
// board's tiles to the solution's cells of their type (3! x 2! x 2! = 24 ways). A way costs
// its swaps, 9 minus the cycles of the permutation it makes of the cells, plus each tile's
// clockwise quarter turns from its rotation to the one it needs, a rotation that looks the
// same counting as the same (a pass needs at most one, a crossing or a bridge none). Turns
// and swaps do not interfere, so the cheapest way of the cheapest solution is the par.
//
// Branch and bound: a solution is passed over when the cheapest turns of each type (the best
// way for turns alone) plus the swaps its misplaced types force reach the best so far, and
// so is each way whose turns do.
class Par {
  public:
    // The most a par can be: 8 swaps and 3 turns for each turn and fork, 1 for each pass.
    static constexpr int Most = 8 + 3 * 5 + 2;

    // The par of `board` among the 9-byte solution records `records` (the bytes of a
    // solutions resource, or GeneratedLevel::SolutionRecords), or none when no record is
    // reachable (there are none, or none holds the tile set at allowed rotations; such records
    // are passed over). Throws std::invalid_argument when the board is no board of the tile
    // set (Board::CheckTiles) or the records are not whole.
    static std::optional<int> Of(const TileGrid& board, std::span<const std::uint8_t> records);
    // The same for a board in the byte form.
    static std::optional<int> Of(std::span<const std::uint8_t, 9> board,
                                 std::span<const std::uint8_t> records);
};

}  // namespace nt
