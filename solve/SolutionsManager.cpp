#include "solve/SolutionsManager.h"

#include <algorithm>
#include <span>

#include "base/ArgumentOutOfRange.h"
#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"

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

}  // namespace

SolutionsManager::PackedRecord SolutionsManager::Pack(const std::array<std::uint8_t, 9>& bytes) {
    PackedRecord packed;
    for (std::size_t k = 0; k < 8; ++k)
        packed.first8 |= std::uint64_t{bytes[k]} << (8 * k);
    packed.ninth = bytes[8];
    return packed;
}

SolutionsManager::SolutionsManager(IResources& resources) : _resources(resources) {
    _solutions.reserve(static_cast<std::size_t>(Level::Count()));
    _solutions.resize(static_cast<std::size_t>(Level::Count()));
}

std::string SolutionsManager::ResourcePath(int level) {
    return "Solutions/level" + std::to_string(level + 1);
}

SolutionsManager::Slot SolutionsManager::FromBytes(std::span<const std::uint8_t> bytes) {
    Slot loaded;
    // A trailing run shorter than a record is ignored.
    const std::size_t records = bytes.size() / BoardSerializer::RecordSize;
    const std::size_t cells = records * BoardSerializer::RecordSize;
    // Decoded as FromBytes does: the type in the high bits, the rotation in the low two.
    loaded.tiles = std::make_shared<std::vector<Tile>>();
    loaded.tiles->reserve(cells);
    for (std::size_t k = 0; k < cells; ++k) {
        loaded.tiles->emplace_back(static_cast<TileType>(bytes[k] >> 2),
                                   static_cast<TileRotation>(bytes[k] & 3));
    }
    loaded.recordsAreTiles = !Board::CheckBoards(*loaded.tiles);
    loaded.records.reserve(records);
    for (std::size_t r = 0; r < records; ++r) {
        std::array<std::uint8_t, 9> code{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(r * BoardSerializer::RecordSize),
                    code.size(), code.begin());
        loaded.records.push_back(Pack(code));
    }
    loaded.grids.resize(records);
    loaded.filled.assign(records, false);
    return loaded;
}

void SolutionsManager::HoldLevel(int level, std::span<const std::uint8_t> records) {
    if (level < Level::Count())
        throw ArgumentOutOfRange("level", level);
    const auto index = static_cast<std::size_t>(level);
    if (index >= _solutions.size())
        _solutions.resize(index + 1);
    _solutions[index] = FromBytes(records);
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
        const std::vector<std::uint8_t> bytes = _resources.Load(path);
        Slot loaded = FromBytes(bytes);
        _resources.Release(path);
        slot = std::move(loaded);
    }
    return *slot;
}

const TileGrid& SolutionsManager::Grid(Slot& slot, std::size_t s) {
    if (!slot.filled[s]) {
        for (std::size_t k = 0; k < BoardSerializer::RecordSize; ++k) {
            slot.grids[s][k / 3][k % 3] =
                TilePtr(slot.tiles, &(*slot.tiles)[s * BoardSerializer::RecordSize + k]);
        }
        slot.filled[s] = true;
    }
    return slot.grids[s];
}

const std::vector<TileGrid>& SolutionsManager::GetSolutionsForLevel(int level) {
    Slot& slot = LoadSlot(level);
    if (!slot.allFilled) {
        for (std::size_t s = 0; s < slot.grids.size(); ++s)
            Grid(slot, s);
        slot.allFilled = true;
    }
    return slot.grids;
}

std::size_t SolutionsManager::SolutionCount(int level) {
    return LoadSlot(level).records.size();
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
    const PackedRecord player = Pack(wanted);
    std::optional<std::size_t> best;
    int bestDifference = 1'000'000'000;
    for (std::size_t s = 0; s < slot.records.size(); ++s) {
        const PackedRecord& record = slot.records[s];
        const int difference =
            CountMarkedBytes(DifferingBytes(record.first8 ^ player.first8) | alwaysDifferent) +
            (record.ninth != player.ninth || ninthAlwaysDifferent ? 1 : 0);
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
