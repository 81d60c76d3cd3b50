#pragma once
// The packaged solution lists of the levels, loaded on first request, and the stored solution
// nearest to the player's board.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "model/Tile.h"

namespace nt {

// Cache of every level's solutions; owned by the game manager. `resources` must outlive the
// store. A level is read on its first request, by any of the calls below; a level index
// outside 0..47 throws ArgumentOutOfRange("level") and a missing resource ResourceNotFound, and
// the slot then stays empty so a later call tries again. A level is kept as its file's
// records; grids are made from them only when handed out, and what is handed out is the
// cached object itself, never a copy.
//
// Levels made while the game runs (generated ones) have no resource: their records are handed
// in with HoldLevel under an index past the catalogue's, and every call below then serves that
// index from them exactly as it serves a resource.
class SolutionsManager {
  public:
    explicit SolutionsManager(IResources& resources);

    // "Solutions/level" + (level + 1).
    static std::string ResourcePath(int level);
    // Serves `level` from `records` (9-byte records back to back, the bytes of a resource)
    // from now on, in place of whatever it held; what was handed out for it before is no
    // longer valid. `level` must lie past the catalogue (Level::Count() or more), else
    // ArgumentOutOfRange("level"); until it is held, such an index throws like one outside
    // the catalogue.
    void HoldLevel(int level, std::span<const std::uint8_t> records);
    // The solutions in resource order, all made as grids when first asked for (the hint
    // button never asks). GetClosestSolution gives the earliest one differing from `tiles` in
    // the fewest cells, or nullptr when the level has none; once the whole list exists it
    // points into it, and before that it is valid until the next call for the level.
    const std::vector<TileGrid>& GetSolutionsForLevel(int level);
    const TileGrid* GetClosestSolution(int level, const TileGrid& tiles);
    // The level's records themselves (whole records only), as Par::Of takes them.
    std::span<const std::uint8_t> Records(int level);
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
    static Slot FromBytes(std::vector<std::uint8_t> bytes);
    static const TileGrid& Grid(Slot& slot, std::size_t s);

    IResources& _resources;
    // One slot per level index; empty until the level is first asked for.
    std::vector<std::optional<Slot>> _solutions;
};

}  // namespace nt
