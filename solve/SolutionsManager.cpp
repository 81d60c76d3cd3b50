#include "solve/SolutionsManager.h"

#include <algorithm>
#include <span>

#include "engine/base/ArgumentOutOfRange.h"
#include "levels/Level.h"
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

SolutionsManager::SolutionsManager(IResources& resources) : resources_(resources) {
    _solutions.reserve(static_cast<std::size_t>(Level::Count()));
    _solutions.resize(static_cast<std::size_t>(Level::Count()));
}

std::string SolutionsManager::ResourcePath(int level) {
    return "Solutions/level" + std::to_string(level + 1);
}

const std::vector<TileGrid>& SolutionsManager::GetSolutionsForLevel(int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= _solutions.size()) {
        throw ArgumentOutOfRange("level", level);
    }
    auto& slot = _solutions[static_cast<std::size_t>(level)];
    if (!slot) {
        const std::string path = ResourcePath(level);
        const std::vector<std::uint8_t> bytes = resources_.Load(path);
        Slot loaded;
        const std::size_t records = bytes.size() / BoardSerializer::RecordSize;
        loaded.grids.reserve(records);
        loaded.records.reserve(records);
        // A trailing run shorter than a record is ignored.
        for (std::size_t r = 0; r < records; ++r) {
            const std::span<const std::uint8_t> record(
                bytes.data() + r * BoardSerializer::RecordSize, BoardSerializer::RecordSize);
            loaded.grids.push_back(BoardSerializer::FromBytes(record));
            std::array<std::uint8_t, 9> code{};
            std::copy(record.begin(), record.end(), code.begin());
            loaded.records.push_back(Pack(code));
        }
        resources_.Release(path);
        slot = std::move(loaded);
    }
    return slot->grids;
}

const TileGrid* SolutionsManager::GetClosestSolution(int level, const TileGrid& tiles) {
    const std::vector<TileGrid>& grids = GetSolutionsForLevel(level);
    const Slot& slot = *_solutions[static_cast<std::size_t>(level)];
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
    const TileGrid* best = nullptr;
    int bestDifference = 1'000'000'000;
    for (std::size_t s = 0; s < slot.records.size(); ++s) {
        const PackedRecord& record = slot.records[s];
        const int difference =
            CountMarkedBytes(DifferingBytes(record.first8 ^ player.first8) | alwaysDifferent) +
            (record.ninth != player.ninth || ninthAlwaysDifferent ? 1 : 0);
        // Strictly less: ties go to the earliest record.
        if (difference < bestDifference) {
            best = &grids[s];
            bestDifference = difference;
            if (difference == 0)
                break;
        }
    }
    return best;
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
