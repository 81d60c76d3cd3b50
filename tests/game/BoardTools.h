#pragma once
// Boards for the game flow tests: stored solutions, boards one move from solved, seeds that
// make a reset take a wanted course.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/Board.h"

namespace nt::test {

// Level 1 unsolved; from the bottom row: Pass0 Turn0 Crossing, Turn90 Fork0 Bridge, Turn180
// Fork90 Pass90.
inline constexpr const char* PlainTiles =
    "Pass,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|Bridge,Angle0|"
    "Turn,Angle180|Fork,Angle90|Pass,Angle90";

// The folder of the generated resources (NT_RESOURCE_DIR).
std::string ResourceDir();
// The stored solutions of level index `level`, read from the generated resources.
std::vector<TileGrid> StoredSolutions(int level);
// A grid of new tiles equal in type and rotation to `grid`.
TileGrid CopyGrid(const TileGrid& grid);
// True when both grids hold the same types and rotations cell by cell.
bool SameArrangement(const TileGrid& a, const TileGrid& b);
// True when `board` is valid and meets every constraint of level index `level`.
bool Solves(const Board& board, int level);
// True when a path-exists constraint of level index `level` already holds on `board`, which
// a reset never leaves.
bool WantedPathLaid(const Board& board, int level);
// Rearranges the board's own tiles (no notifications) into `solution`, with the first
// rotatable tile one step short; returns that tile, whose RotateRight then solves.
Tile& ArrangeOneTurnShort(Board& board, const TileGrid& solution);
// `solution` with its first rotatable tile one step short, as new tiles; also gives that cell.
TileGrid OneTurnShort(const TileGrid& solution, int& row, int& column);
// Number of shuffles a reset of level `level` takes from `start` after SeedRandom(seed).
int ShufflesOfReset(const TileGrid& start, int level, std::uint32_t seed);
// Seeds the boards so that a reset of level `level` from `start` takes `shuffles` shuffles and
// prints the seed; fails the test and returns false when no seed does.
bool SeedResetTaking(const TileGrid& start, int level, int shuffles);
// The first seed from 1 up to `limit` for which `accept` holds, or none.
std::optional<std::uint32_t> FindSeed(const std::function<bool(std::uint32_t)>& accept,
                                      std::uint32_t limit = 200000);
// The grid that one Shuffle turns into `target`'s cell layout (rotations aside). Draws random
// numbers, so seed afterwards.
TileGrid ShufflePreimage(const TileGrid& target);

// Tiles and a seed such that, after SeedRandom(seed), one Shuffle of a board over `tiles`
// solves level index `level`: its first stored solution's layout, with solving rotations.
struct SolvingShuffle {
    TileGrid tiles;
    std::uint32_t seed = 0;
};
// Fails the test when none is found; prints the seed.
std::optional<SolvingShuffle> FindSolvingShuffle(int level);

}  // namespace nt::test
