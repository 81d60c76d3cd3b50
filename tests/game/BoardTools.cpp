/*
 * Builds boards in known states and finds random seeds that lead a shuffle to a wanted result.
 * Stored solutions are the raw material: they are copied, laid out on a board one turn short, or
 * traced back through one shuffle. The seed searches replay real shuffles on throwaway boards and
 * accept the first seed that fits. Boards draw from one shared random generator, which each search
 * leaves in an arbitrary state, so the chosen seed has to be set again right before the shuffle
 * that should use it.
 */
#include "tests/game/BoardTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <stdexcept>

#include "base/FolderResources.h"
#include "levels/Level.h"
#include "solve/BoardConstraint.h"
#include "solve/SolutionsManager.h"

namespace nt::test {

std::string ResourceDir() {
    const char* dir = std::getenv("NT_RESOURCE_DIR");
    // An empty variable counts as unset, so a bad setup stops here with a clear message.
    if (dir == nullptr || *dir == '\0')
        throw std::runtime_error("NT_RESOURCE_DIR is not set");
    return dir;
}

std::vector<TileGrid> StoredSolutions(int level) {
    FolderResources resources(ResourceDir());
    SolutionsManager solutions(resources);
    return solutions.GetSolutionsForLevel(level);
}

// The grid holds shared pointers, so plain assignment would share the tiles, and rotating one in
// the copy would also turn it in the original.
TileGrid CopyGrid(const TileGrid& grid) {
    TileGrid copy;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c)
            copy[r][c] = std::make_shared<Tile>(grid[r][c]->Type, grid[r][c]->Rotation);
    }
    return copy;
}

bool SameArrangement(const TileGrid& a, const TileGrid& b) {
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            if (a[r][c]->Type != b[r][c]->Type || a[r][c]->Rotation != b[r][c]->Rotation)
                return false;
        }
    }
    return true;
}

bool Solves(const Board& board, int level) {
    if (!board.IsValid())
        return false;
    const ConstraintList& constraints = Level::Get(level);
    // A level without constraints would be solved by any valid board, since all_of holds for an
    // empty list.
    return std::all_of(constraints.begin(), constraints.end(),
                       [&board](const auto& constraint) { return IsValid(board, *constraint); });
}

bool WantedPathLaid(const Board& board, int level) {
    const ConstraintList& constraints = Level::Get(level);
    // False for a level that has no path-exists constraint at all; a reset of such a level stops
    // after its first shuffle.
    return std::any_of(constraints.begin(), constraints.end(), [&board](const auto& c) {
        return c->Type == ConstraintType::PathExists && IsValid(board, *c);
    });
}

// Works through the cells in order like a selection sort, swapping a tile of the wanted type into
// each. The board must hold the same tile types as the solution, at least one of them rotatable.
Tile& ArrangeOneTurnShort(Board& board, const TileGrid& solution) {
    Tile* shortTile = nullptr;
    for (int cell = 0; cell < 9; ++cell) {
        const auto r = static_cast<std::size_t>(cell / 3);
        const auto c = static_cast<std::size_t>(cell % 3);
        const Tile& wanted = *solution[r][c];
        // Cells before this one are settled, so take the first fitting tile from here on.
        for (int from = cell; from < 9; ++from) {
            const TilePtr candidate =
                board.Tiles[static_cast<std::size_t>(from / 3)][static_cast<std::size_t>(from % 3)];
            if (candidate->Type == wanted.Type) {
                // Swapping keeps the board's own tile objects, so references to them stay good.
                // When the fitting tile is already in place it is swapped with itself.
                board.SwapSilently(*candidate, *board.Tiles[r][c]);
                break;
            }
        }
        // Looked up again because the swap may have put another tile into this cell.
        Tile& placed = *board.Tiles[r][c];
        placed.Rotation = wanted.Rotation;
        if (shortTile == nullptr && placed.CanRotate())
            shortTile = &placed;
    }
    // Turned on the tile itself, not through the board, so it does not count as a move.
    shortTile->RotateLeft();
    return *shortTile;
}

TileGrid OneTurnShort(const TileGrid& solution, int& row, int& column) {
    Board board(CopyGrid(solution));
    Tile& tile = ArrangeOneTurnShort(board, solution);
    board.FindPosition(tile, row, column);
    // The returned grid shares ownership of the tiles, so they outlive the local board.
    return board.Tiles;
}

int ShufflesOfReset(const TileGrid& start, int level, std::uint32_t seed) {
    Board::SeedRandom(seed);
    Board board(CopyGrid(start));
    int shuffles = 0;
    // Repeats the game's reset rule: shuffle at least once, then again while a wanted path is
    // laid. The limit of 1000 ends the loop if every shuffle lays one. A change to the game's
    // reset must be repeated here, or the seeds found will no longer fit.
    do {
        board.Shuffle();
        ++shuffles;
    } while (shuffles < 1000 && WantedPathLaid(board, level));
    return shuffles;
}

bool SeedResetTaking(const TileGrid& start, int level, int shuffles) {
    const auto seed =
        FindSeed([&](std::uint32_t s) { return ShufflesOfReset(start, level, s) == shuffles; });
    if (!seed) {
        ADD_FAILURE() << "no reset of level index " << level << " takes " << shuffles;
        return false;
    }
    std::cout << "reset seed " << *seed << "\n";
    // The search has used up draws, so the generator is put back to the start of the accepted
    // sequence.
    Board::SeedRandom(*seed);
    return true;
}

std::optional<std::uint32_t> FindSeed(const std::function<bool(std::uint32_t)>& accept,
                                      std::uint32_t limit) {
    for (std::uint32_t seed = 1; seed <= limit; ++seed) {
        if (accept(seed))
            return seed;
    }
    return std::nullopt;
}

TileGrid ShufflePreimage(const TileGrid& target) {
    // Follow nine marked tiles through one shuffle to learn where each cell's tile goes.
    Board probe;
    // Keyed by address, so that tiles of the same type, such as the three turns, can still be told
    // apart.
    std::map<const Tile*, std::pair<std::size_t, std::size_t>> before;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c)
            before[probe.Tiles[r][c].get()] = {r, c};
    }
    probe.Shuffle();
    TileGrid preimage;
    for (std::size_t r = 0; r < 3; ++r) {
        for (std::size_t c = 0; c < 3; ++c) {
            const auto [fromRow, fromColumn] = before.at(probe.Tiles[r][c].get());
            // If the shuffle moved a tile from cell A to cell B, the target's tile for B is placed
            // at A. This relies on shuffles moving the cells alike whatever the draws.
            preimage[fromRow][fromColumn] =
                std::make_shared<Tile>(target[r][c]->Type, target[r][c]->Rotation);
        }
    }
    return preimage;
}

std::optional<SolvingShuffle> FindSolvingShuffle(int level) {
    // With the layout prepared this way, the seeds only have to be searched for fitting rotations.
    const TileGrid preimage = ShufflePreimage(StoredSolutions(level).front());
    const auto seed = FindSeed([&](std::uint32_t s) {
        Board::SeedRandom(s);
        // Each trial gets fresh tiles, because a shuffle changes the ones it works on.
        Board trial(CopyGrid(preimage));
        trial.Shuffle();
        return Solves(trial, level);
    });
    if (!seed) {
        ADD_FAILURE() << "no shuffle solves level index " << level;
        return std::nullopt;
    }
    std::cout << "seed " << *seed << "\n";
    return SolvingShuffle{preimage, *seed};
}

}  // namespace nt::test
