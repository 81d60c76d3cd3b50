#pragma once
// The packaged solution lists of the levels, loaded on first request, and the stored solution
// nearest to the player's board.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "model/Tile.h"

namespace nt {

// Cache of every level's solutions; owned by the hint button. `resources` must outlive the
// store. A level is read on its first request, by any of the calls below; a level index
// outside 0..47 throws ArgumentOutOfRange("level") and a missing resource ResourceNotFound, and
// the slot then stays empty so a later call tries again. A level is kept as its file's
// records; grids are made from them only when handed out, and what is handed out is the
// cached object itself, never a copy.
class SolutionsManager {
  public:
    explicit SolutionsManager(IResources& resources);

    // "Solutions/level" + (level + 1).
    static std::string ResourcePath(int level);
    // The solutions in resource order, all made as grids when first asked for (the hint
    // button never asks). GetClosestSolution gives the earliest one differing from `tiles` in
    // the fewest cells, or nullptr when the level has none; once the whole list exists it
    // points into it, and before that it is valid until the next call for the level.
    const std::vector<TileGrid>& GetSolutionsForLevel(int level);
    const TileGrid* GetClosestSolution(int level, const TileGrid& tiles);
    // Whether a level's file can serve hints, answered from its records alone:
    // RecordsAreTiles is true when every record passes Board::CheckBoards.
    std::size_t SolutionCount(int level);
    bool RecordsAreTiles(int level);
    // How many cells hold tiles of different type or rotation; an empty cell differs from a
    // filled one.
    static float Difference(const TileGrid& tiles1, const TileGrid& tiles2);

  private:
    // A loaded level: its whole records (a quarter of a megabyte for the largest level, where
    // grids of their own tiles took six), the grid last handed out, and the whole list once
    // asked for. The closest-solution scan compares eight cells of a record at once.
    struct Slot {
        std::vector<std::uint8_t> records;
        bool recordsAreTiles = true;
        std::size_t lastRecord = 0;
        std::optional<TileGrid> last;
        std::optional<std::vector<TileGrid>> all;
    };

    // LoadSlot reads the level's resource on first request; Grid hands out the grid of
    // record s, made on first use.
    Slot& LoadSlot(int level);
    static const TileGrid& Grid(Slot& slot, std::size_t s);

    IResources& _resources;
    // One slot per level index; empty until the level is first asked for.
    std::vector<std::optional<Slot>> _solutions;
};

}  // namespace nt
