// Speed of the puzzle core: path search, constraint tests, enumeration, closest solution.

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "levels/Level.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "solve/BoardConstraint.h"
#include "solve/SolutionsManager.h"
#include "solve/Solver.h"

namespace nt {
namespace {

// A fixed random board; the seed keeps runs comparable.
const Board& SampleBoard() {
    static const Board board = [] {
        Board::SeedRandom(2024);
        return Board();
    }();
    return board;
}

void BM_PathExists(benchmark::State& state) {
    const TileGrid& tiles = SampleBoard().Tiles;
    int pair = 0;
    for (auto _ : state) {
        const auto from = static_cast<Animal>(pair % 12);
        const auto to = static_cast<Animal>((pair / 12) % 12);
        benchmark::DoNotOptimize(Solver::PathExists(tiles, from, to));
        ++pair;
    }
}
BENCHMARK(BM_PathExists);

// Every constraint of level index 37 (ten constraints) on a complete board.
void BM_BoardIsValidConstraintsOfALevel(benchmark::State& state) {
    const Board& board = SampleBoard();
    const ConstraintList& constraints = Level::Get(37);
    for (auto _ : state) {
        int met = 0;
        for (const auto& c : constraints)
            met += IsValid(board, *c) ? 1 : 0;
        benchmark::DoNotOptimize(met);
    }
}
BENCHMARK(BM_BoardIsValidConstraintsOfALevel);

// The solver's pruning test on a half-filled grid, for the level with most constraints.
void BM_ConstraintsValid(benchmark::State& state) {
    TileGrid partial;
    for (std::size_t k = 0; k < 5; ++k)
        partial[k / 3][k % 3] = SampleBoard().Tiles[k / 3][k % 3];
    const ConstraintList& constraints = Level::Get(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Solver::ConstraintsValid(partial, constraints));
}
BENCHMARK(BM_ConstraintsValid)->Arg(0)->Arg(37);

void BM_EnumerateLevel(benchmark::State& state) {
    const ConstraintList& constraints = Level::Get(static_cast<int>(state.range(0)));
    std::size_t count = 0;
    for (auto _ : state) {
        count = 0;
        for (const TileGrid& grid : Solver::GetSolutions(constraints)) {
            benchmark::DoNotOptimize(&grid);
            ++count;
        }
    }
    state.counters["solutions"] = static_cast<double>(count);
}
BENCHMARK(BM_EnumerateLevel)->Arg(1)->Arg(37)->Unit(benchmark::kMillisecond);

// What the build step does: every level enumerated and encoded as records.
void BM_EnumerateAllLevels(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int level = 0; level < Level::Count(); ++level) {
            std::vector<std::uint8_t> records;
            for (const TileGrid& grid : Solver::GetSolutions(Level::Get(level))) {
                const auto record = BoardSerializer::ToBytes(grid);
                records.insert(records.end(), record.begin(), record.end());
            }
            bytes += records.size();
        }
    }
    state.counters["boards"] = static_cast<double>(bytes / BoardSerializer::RecordSize);
}
BENCHMARK(BM_EnumerateAllLevels)->Unit(benchmark::kMillisecond);

// Resources held in memory, filled from the solver.
class SolvedResources : public IResources {
  public:
    std::vector<std::uint8_t> Load(const std::string& path) override {
        auto& bytes = _files[path];
        if (bytes.empty()) {
            const int level = std::stoi(path.substr(path.find("level") + 5)) - 1;
            for (const TileGrid& grid : Solver::GetSolutions(Level::Get(level))) {
                const auto record = BoardSerializer::ToBytes(grid);
                bytes.insert(bytes.end(), record.begin(), record.end());
            }
        }
        return bytes;
    }

  private:
    std::map<std::string, std::vector<std::uint8_t>> _files;
};

// The hint's question after every move, on the level with most solutions (number 2).
void BM_GetClosestSolution(benchmark::State& state) {
    SolvedResources resources;
    SolutionsManager store(resources);
    constexpr int kLevel = 1;
    state.counters["solutions"] = static_cast<double>(store.GetSolutionsForLevel(kLevel).size());
    const TileGrid& tiles = SampleBoard().Tiles;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetClosestSolution(kLevel, tiles));
}
BENCHMARK(BM_GetClosestSolution)->Unit(benchmark::kMicrosecond);

// What the hint button's start phase pays for a level: reading its records and checking that
// every one is a board of the tile set, on the level with most solutions (number 2).
void BM_LoadLevelSolutions(benchmark::State& state) {
    SolvedResources resources;
    constexpr int kLevel = 1;
    (void)resources.Load(SolutionsManager::ResourcePath(kLevel));
    for (auto _ : state) {
        SolutionsManager store(resources);
        benchmark::DoNotOptimize(store.RecordsAreTiles(kLevel));
    }
}
BENCHMARK(BM_LoadLevelSolutions)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nt

BENCHMARK_MAIN();
