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

// Cache of every level's decoded solution grids; owned by the hint button. `resources` must
// outlive the store. A level is read on its first request, by any of the calls below; a level
// index outside 0..47 throws ArgumentOutOfRange("level") and a missing resource
// ResourceNotFound, and the slot then stays empty so a later call tries again. What is handed
// out is the cached object itself, never a copy.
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
    // The solutions in resource order. GetClosestSolution gives the earliest one differing
    // from `tiles` in the fewest cells, or nullptr when the level has none.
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
    // One record as cells 0..7 (byte k at bits 8k) and cell 8.
    struct PackedRecord {
        std::uint64_t first8 = 0;
        std::uint8_t ninth = 0;
    };
    // A loaded level: its grids and their packed records, index for index. The tiles of all
    // grids live in one block read in with the level (each grid still has tiles of its own),
    // so a level of 28,490 solutions costs a handful of allocations rather than a quarter of a
    // million; a grid is filled in from that block when it is first handed out, so memory does
    // not grow while hints are taken.
    struct Slot {
        std::vector<TileGrid> grids;
        std::vector<bool> filled;
        bool allFilled = false;
        std::shared_ptr<std::vector<Tile>> tiles;
        bool recordsAreTiles = true;
        // The record of each grid packed as cells 0..7 in one word plus cell 8, so the
        // closest-solution scan compares eight cells at once instead of chasing tiles.
        std::vector<PackedRecord> records;
    };

    // LoadSlot reads the level's resource on first request (FromBytes decodes it); Grid
    // points the cells of grid s at their tiles on first use.
    Slot& LoadSlot(int level);
    static Slot FromBytes(std::span<const std::uint8_t> bytes);
    static const TileGrid& Grid(Slot& slot, std::size_t s);
    static PackedRecord Pack(const std::array<std::uint8_t, 9>& bytes);

    IResources& _resources;
    // One slot per level index, then the held levels; empty until the level is first asked
    // for (a held level: until it is held).
    std::vector<std::optional<Slot>> _solutions;
};

}  // namespace nt
