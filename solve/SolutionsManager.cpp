#include "solve/SolutionsManager.h"

#include <bit>
#include <cstring>
#include <span>
#include <utility>

#include "base/ArgumentOutOfRange.h"
#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "model/TileType.h"

namespace nt {

namespace {

// Bit 7 of every byte of `x` that is not zero, nothing else.
std::uint64_t DifferingBytes(std::uint64_t x) {
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    return (((x & low7) + low7) | x) & ~low7;
}

// Number of bytes of `marks` whose bit 7 is set (only those bits may be set): the marks
// shifted down to one per byte, summed into the top byte by one multiplication.
int CountMarkedBytes(std::uint64_t marks) {
    return static_cast<int>(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}

// Cells 0..7 of the record at `record`, byte k at bits 8k.
std::uint64_t FirstEight(const std::uint8_t* record) {
    std::uint64_t packed = 0;
    for (std::size_t k = 0; k < 8; ++k)
        packed |= std::uint64_t{record[k]} << (8 * k);
    return packed;
}

// Decoded as FromBytes does: the type in the high bits, the rotation in the low two.
Tile TileOf(std::uint8_t code) {
    return Tile(static_cast<TileType>(code >> 2), static_cast<TileRotation>(code & 3));
}

// What Board::CheckBoards asks of a record, by its bytes: each byte's tile counted at bits
// 8 x type (0 for a byte that is no tile of the set at a rotation its type takes), and the
// counts of the whole set. A quarter of a megabyte of records is checked before the first
// frame, so no tile is made for it.
struct RecordRules {
    std::array<std::uint64_t, 256> countOf{};
    std::uint64_t set = 0;
};

const RecordRules& RulesOfRecords() {
    static const RecordRules rules = [] {
        RecordRules made;
        for (unsigned code = 0; code < made.countOf.size(); ++code) {
            const Tile tile = TileOf(static_cast<std::uint8_t>(code));
            if (TileTypeMethods::IsAllowed(tile.Type, tile.Rotation))
                made.countOf[code] = std::uint64_t{1} << (8 * static_cast<unsigned>(tile.Type));
        }
        for (const auto& [type, count] : Board::TileSet())
            made.set += static_cast<std::uint64_t>(count) << (8 * static_cast<unsigned>(type));
        return made;
    }();
    return rules;
}

// Whether every record passes Board::CheckBoards.
bool AllRecordsAreTiles(std::span<const std::uint8_t> records) {
    const RecordRules& rules = RulesOfRecords();
    for (std::size_t first = 0; first + BoardSerializer::RecordSize <= records.size();
         first += BoardSerializer::RecordSize) {
        std::uint64_t counts = 0;
        for (std::size_t k = 0; k < BoardSerializer::RecordSize; ++k) {
            const std::uint64_t count = rules.countOf[records[first + k]];
            if (count == 0)
                return false;
            counts += count;
        }
        if (counts != rules.set)
            return false;
    }
    return true;
}

}  // namespace

SolutionsManager::SolutionsManager(IResources& resources) : _resources(resources) {
    _solutions.reserve(static_cast<std::size_t>(Level::Count()));
    _solutions.resize(static_cast<std::size_t>(Level::Count()));
}

std::string SolutionsManager::ResourcePath(int level) {
    return "Solutions/level" + std::to_string(level + 1);
}

SolutionsManager::Slot SolutionsManager::FromBytes(std::vector<std::uint8_t> bytes) {
    Slot loaded;
    loaded.records = std::move(bytes);
    // A trailing run shorter than a record is ignored.
    loaded.records.resize(loaded.records.size() / BoardSerializer::RecordSize *
                          BoardSerializer::RecordSize);
    loaded.records.shrink_to_fit();
    loaded.recordsAreTiles = AllRecordsAreTiles(loaded.records);
    return loaded;
}

void SolutionsManager::HoldLevel(int level, std::span<const std::uint8_t> records) {
    if (level < Level::Count())
        throw ArgumentOutOfRange("level", level);
    const auto index = static_cast<std::size_t>(level);
    if (index >= _solutions.size())
        _solutions.resize(index + 1);
    _solutions[index] = FromBytes(std::vector<std::uint8_t>(records.begin(), records.end()));
}

SolutionsManager::Slot& SolutionsManager::LoadSlot(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= _solutions.size()) {
        throw ArgumentOutOfRange("level", level);
    }
    auto& slot = _solutions[static_cast<std::size_t>(level)];
    if (!slot) {
        // A held level has no resource to fall back on.
        if (level >= Level::Count())
            throw ArgumentOutOfRange("level", level);
        const std::string path = ResourcePath(level);
        Slot loaded = FromBytes(_resources.Load(path));
        _resources.Release(path);
        slot = std::move(loaded);
    }
    return *slot;
}

const TileGrid& SolutionsManager::Grid(Slot& slot, std::size_t s) {
    if (slot.all)
        return (*slot.all)[s];
    if (!slot.last || slot.lastRecord != s) {
        // The grid's nine tiles share one allocation.
        auto tiles = std::make_shared<std::array<Tile, BoardSerializer::RecordSize>>(
            [&slot, s ]<std::size_t... K>(std::index_sequence<K...>) {
                return std::array<Tile, BoardSerializer::RecordSize>{
                    TileOf(slot.records[s * BoardSerializer::RecordSize + K])...};
            }(std::make_index_sequence<BoardSerializer::RecordSize>()));
        TileGrid grid;
        for (std::size_t k = 0; k < BoardSerializer::RecordSize; ++k)
            grid[k / 3][k % 3] = TilePtr(tiles, &(*tiles)[k]);
        slot.last = std::move(grid);
        slot.lastRecord = s;
    }
    return *slot.last;
}

const std::vector<TileGrid>& SolutionsManager::GetSolutionsForLevel(int level) {
    Slot& slot = LoadSlot(level);
    if (!slot.all) {
        // The tiles of all grids live in one block, so a level of 28,490 solutions costs a
        // handful of allocations rather than a quarter of a million.
        auto tiles = std::make_shared<std::vector<Tile>>();
        tiles->reserve(slot.records.size());
        for (const std::uint8_t code : slot.records)
            tiles->push_back(TileOf(code));
        std::vector<TileGrid> grids(slot.records.size() / BoardSerializer::RecordSize);
        for (std::size_t k = 0; k < tiles->size(); ++k) {
            const std::size_t cell = k % BoardSerializer::RecordSize;
            grids[k / BoardSerializer::RecordSize][cell / 3][cell % 3] =
                TilePtr(tiles, &(*tiles)[k]);
        }
        slot.all = std::move(grids);
    }
    return *slot.all;
}

std::size_t SolutionsManager::SolutionCount(int level) {
    return LoadSlot(level).records.size() / BoardSerializer::RecordSize;
}

std::span<const std::uint8_t> SolutionsManager::Records(int level) {
    return LoadSlot(level).records;
}

bool SolutionsManager::RecordsAreTiles(int level) {
    return LoadSlot(level).recordsAreTiles;
}

const TileGrid* SolutionsManager::GetClosestSolution(int level, const TileGrid& tiles) {
    Slot& slot = LoadSlot(level);
    // The player's grid as a record; a cell that no byte can describe (an empty cell or
    // values beyond a byte) differs from every record, whatever byte sits there.
    std::array<std::uint8_t, 9> wanted{};
    std::uint64_t alwaysDifferent = 0;
    bool ninthAlwaysDifferent = false;
    for (std::size_t k = 0; k < 9; ++k) {
        const TilePtr& tile = tiles[k / 3][k % 3];
        const auto type = tile ? static_cast<std::int64_t>(tile->Type) : -1;
        const auto rotation = tile ? static_cast<std::int64_t>(tile->Rotation) : -1;
        const bool fits = type >= 0 && type < 64 && rotation >= 0 && rotation < 4;
        wanted[k] = fits ? static_cast<std::uint8_t>(type * 4 + rotation) : 0;
        if (fits)
            continue;
        if (k < 8) {
            alwaysDifferent |= std::uint64_t{0x80} << (8 * k);
        } else {
            ninthAlwaysDifferent = true;
        }
    }
    const std::uint64_t player = FirstEight(wanted.data());
    const std::size_t count = slot.records.size() / BoardSerializer::RecordSize;
    const std::uint8_t* record = slot.records.data();
    std::optional<std::size_t> best;
    int bestDifference = 1'000'000'000;
    for (std::size_t s = 0; s < count; ++s, record += BoardSerializer::RecordSize) {
        std::uint64_t first8 = 0;
        std::memcpy(&first8, record, sizeof first8);  // little-endian: byte k at bits 8k
        if constexpr (std::endian::native != std::endian::little)
            first8 = FirstEight(record);
        const int difference = CountMarkedBytes(DifferingBytes(first8 ^ player) | alwaysDifferent) +
                               (record[8] != wanted[8] || ninthAlwaysDifferent ? 1 : 0);
        // Strictly less: ties go to the earliest record.
        if (difference < bestDifference) {
            best = s;
            bestDifference = difference;
            if (difference == 0)
                break;
        }
    }
    return best ? &Grid(slot, *best) : nullptr;
}

float SolutionsManager::Difference(const TileGrid& tiles1, const TileGrid& tiles2) {
    float difference = 0.0f;
    for (std::size_t i = 0; i < tiles1.size(); ++i) {
        for (std::size_t j = 0; j < tiles1[i].size(); ++j) {
            const TilePtr& a = tiles1[i][j];
            const TilePtr& b = tiles2[i][j];
            const bool same =
                (!a && !b) || (a && b && a->Type == b->Type && a->Rotation == b->Rotation);
            if (!same)
                difference += 1.0f;
        }
    }
    return difference;
}

}  // namespace nt
