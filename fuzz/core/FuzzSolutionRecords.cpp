// Fuzzes a solution resource: arbitrary bytes through the solutions store must decode to the
// same grids as FromBytes of each whole record, the closest-solution scan must agree with
// Difference, and par over the records must stay within its bounds (0 for a record that is a
// board of the tile set, measured from itself).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "solve/Par.h"
#include "solve/SolutionsManager.h"

namespace {

// One resource, the fuzz input, served for the first level.
class OneResource : public nt::IResources {
  public:
    explicit OneResource(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}
    std::vector<std::uint8_t> Load(const std::string& path) override {
        if (path != "Solutions/level1")
            throw nt::ResourceNotFound(path);
        return _bytes;
    }

  private:
    std::vector<std::uint8_t> _bytes;
};

bool SameCells(const nt::TileGrid& a, const nt::TileGrid& b) {
    for (std::size_t k = 0; k < 9; ++k) {
        const auto& x = a[k / 3][k % 3];
        const auto& y = b[k / 3][k % 3];
        if (!x || !y || x->Type != y->Type || x->Rotation != y->Rotation)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    OneResource resources(bytes);
    nt::SolutionsManager store(resources);
    const auto& grids = store.GetSolutionsForLevel(0);
    if (grids.size() != size / nt::BoardSerializer::RecordSize)
        std::abort();
    for (std::size_t r = 0; r < grids.size(); ++r) {
        const auto expected = nt::BoardSerializer::FromBytes(std::span(bytes).subspan(
            r * nt::BoardSerializer::RecordSize, nt::BoardSerializer::RecordSize));
        if (!SameCells(grids[r], expected))
            std::abort();
    }
    if (grids.empty()) {
        if (store.GetClosestSolution(0, nt::TileGrid{}) != nullptr)
            std::abort();
        return 0;
    }
    // The first record, as a player's grid, is its own closest solution ...
    const nt::TileGrid& first = grids.front();
    if (store.GetClosestSolution(0, first) != &first)
        std::abort();
    // ... and for the last record the answer is the earliest record at the least Difference.
    const nt::TileGrid& last = grids.back();
    const nt::TileGrid* closest = store.GetClosestSolution(0, last);
    float best = 1e9f;
    const nt::TileGrid* expected = nullptr;
    for (const auto& grid : grids) {
        const float d = nt::SolutionsManager::Difference(last, grid);
        if (d < best) {
            best = d;
            expected = &grid;
        }
    }
    if (closest != expected)
        std::abort();
    // Par from each end's record that is a board, and from a fixed deal.
    nt::Board::SeedRandom(7);
    const nt::Board dealt;
    for (const nt::TileGrid* board : {&first, &last, &dealt.Tiles}) {
        if (nt::Board::CheckTiles(*board))
            continue;
        const std::optional<int> par = nt::Par::Of(*board, store.Records(0));
        if (board != &dealt.Tiles && par != 0)
            std::abort();
        if (par && (*par < 0 || *par > nt::Par::Most))
            std::abort();
    }
    return 0;
}
