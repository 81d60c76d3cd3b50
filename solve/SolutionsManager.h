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

// Cache of every level's decoded solution grids; owned by the hint button.
class SolutionsManager {
  public:
    // An empty cache with one slot per level, reading from `resources` (which must outlive
    // the store).
    explicit SolutionsManager(IResources& resources);

    // The resource path of level index `level`: "Solutions/level" + (level + 1).
    static std::string ResourcePath(int level);
    // The solutions of level index `level` in resource order, loaded on first request (the
    // cached vector itself). Throws ArgumentOutOfRange("level") outside 0..47 and
    // ResourceNotFound when the resource is missing; the slot then stays empty.
    const std::vector<TileGrid>& GetSolutionsForLevel(int level);
    // The earliest stored solution differing from `tiles` in the fewest cells (the cached
    // grid), or nullptr when the level has none.
    const TileGrid* GetClosestSolution(int level, const TileGrid& tiles);
    // Number of stored solutions of the level (loaded on first request).
    std::size_t SolutionCount(int level);
    // True when every record of the level passes Board::CheckBoards: the tile set, each tile
    // at one of its type's rotations (loaded on first request).
    bool RecordsAreTiles(int level);
    // How many cells hold tiles of different type or rotation; empty cells compare as
    // different from filled ones.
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
        // True when every record passes Board::CheckBoards.
        bool recordsAreTiles = true;
        // The record of each grid packed as cells 0..7 in one word plus cell 8, so the
        // closest-solution scan compares eight cells at once instead of chasing tiles.
        std::vector<PackedRecord> records;
    };

    // The level's slot, reading its resource on first request.
    Slot& LoadSlot(int level);
    // Grid s of the slot, its cells pointed at their tiles on first use.
    static const TileGrid& Grid(Slot& slot, std::size_t s);
    // Packs nine record bytes.
    static PackedRecord Pack(const std::array<std::uint8_t, 9>& bytes);

    // Where the resources come from.
    IResources& _resources;
    // One slot per level index; empty until the level is first asked for.
    std::vector<std::optional<Slot>> _solutions;
};

}  // namespace nt
