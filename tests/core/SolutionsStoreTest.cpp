// The solutions store over in-memory and on-disk resources, and the closest solution.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "base/FolderResources.h"
#include "levels/Level.h"
#include "model/BoardSerializer.h"
#include "solve/SolutionsManager.h"
#include "solve/Solver.h"
#include "tests/core/GridBuilder.h"
#include "tests/support/ScratchFolder.h"

namespace nt {
namespace {

using R = TileRotation;
using T = TileType;
using Bytes = std::vector<std::uint8_t>;
using test::ScratchFolder;

// Resources held in memory, counting loads and releases per path.
class MemoryResources : public IResources {
  public:
    std::map<std::string, Bytes> files;
    std::map<std::string, int> loads;
    // Counts calls only. The entry in `files` stays, so a path can be loaded again after its
    // release.
    std::map<std::string, int> releases;

    Bytes Load(const std::string& path) override {
        // Counted before the lookup, so a load that ends in ResourceNotFound is counted too.
        // MissingResourceFailsAndIsTriedAgain depends on that to see two attempts for one path.
        ++loads[path];
        const auto it = files.find(path);
        if (it == files.end())
            throw ResourceNotFound(path);
        return it->second;
    }
    void Release(const std::string& path) override { ++releases[path]; }
};

class SolutionsStore : public ::testing::Test {
  protected:
    // Declared before `_store` because members are constructed in declaration order and the store
    // is handed this object. Tests add files after the store exists and it still finds them, so it
    // must keep working on this same object.
    MemoryResources _resources;
    SolutionsManager _store{_resources};
};

// Joins byte runs back to back with no header or separator. Record boundaries therefore come only
// from the nine-byte length, and a shorter run belongs at the end, or it would shift the records
// after it.
Bytes Concat(std::initializer_list<Bytes> records) {
    Bytes all;
    for (const Bytes& r : records)
        all.insert(all.end(), r.begin(), r.end());
    return all;
}

// A record with every cell `base` except the cells of `changed`.
Bytes Record(std::uint8_t base, std::initializer_list<std::pair<int, std::uint8_t>> changed = {}) {
    // One byte per cell, where cell k is row k / 3, column k % 3. For example {4, 13} changes the
    // centre cell [1][1]. The index is not checked, so it must lie in 0 to 8.
    Bytes record(9, base);
    for (const auto& [k, b] : changed)
        record[static_cast<std::size_t>(k)] = b;
    return record;
}

TEST_F(SolutionsStore, LoadsEachLevelOnceFromItsPath) {
    // Level indices start at 0 while the resource names start at 1, so index 0 reads level1 and
    // index 47 reads level48.
    _resources.files["Solutions/level1"] = Record(12);
    _resources.files["Solutions/level48"] = Concat({Record(12), Record(16)});
    const auto& first = _store.GetSolutionsForLevel(0);
    EXPECT_EQ(first.size(), 1u);
    // The same address means the second call returned the stored list. The counters below are read
    // after both calls, so they also show one load and one release for the two.
    EXPECT_EQ(&_store.GetSolutionsForLevel(0), &first);
    EXPECT_EQ(_resources.loads["Solutions/level1"], 1);
    EXPECT_EQ(_resources.releases["Solutions/level1"], 1);
    EXPECT_EQ(_store.GetSolutionsForLevel(47).size(), 2u);
    EXPECT_EQ(_resources.loads.size(), 2u);
}

TEST_F(SolutionsStore, DecodesRecordsAndIgnoresATrailingRun) {
    // The resource has 9 + 9 + 2 = 20 bytes, which gives two whole records and leaves two bytes
    // over.
    _resources.files["Solutions/level3"] =
        Concat({Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8}, Record(16), Bytes{1, 2}});
    const auto& grids = _store.GetSolutionsForLevel(2);
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(test::CellsOf(grids[0]), test::kBytesZeroToEightCells);
    EXPECT_NE(grids[1][0][0], grids[1][0][1]);  // every cell its own tile
}

TEST_F(SolutionsStore, MissingResourceFailsAndIsTriedAgain) {
    // A failed load must leave nothing behind for the level. Once the file appears, the next call
    // loads it, which makes two counted attempts.
    EXPECT_THROW(_store.GetSolutionsForLevel(4), ResourceNotFound);
    _resources.files["Solutions/level5"] = Record(12);
    EXPECT_EQ(_store.GetSolutionsForLevel(4).size(), 1u);
    EXPECT_EQ(_resources.loads["Solutions/level5"], 2);
}

TEST_F(SolutionsStore, LevelOutsideTheCatalogueLoadsNothing) {
    // These are the values next to both ends of the valid range 0 to 47.
    for (int level : {-1, 48}) {
        try {
            _store.GetSolutionsForLevel(level);
            ADD_FAILURE() << "no failure for " << level;
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "level");
            EXPECT_EQ(e.ActualValue(), level);
        }
    }
    // The index is rejected before a path is ever requested, so even a failed load would show up
    // here.
    EXPECT_TRUE(_resources.loads.empty());
}

// A level made while the game runs is served from the records handed in, exactly as a
// resource is, and takes no resource; holding it again replaces what it served.
TEST_F(SolutionsStore, AHeldLevelIsServedFromItsRecordsAndNeverFromAResource) {
    const int held = Level::Count();
    EXPECT_THROW(_store.GetSolutionsForLevel(held), ArgumentOutOfRange) << "nothing held yet";
    _store.HoldLevel(held, Concat({Record(12, {{0, 0}}), Record(12), Bytes{7, 7}}));
    const TileGrid player = BoardSerializer::FromBytes(Record(12));
    EXPECT_EQ(_store.SolutionCount(held), 2u);
    const Bytes whole = Concat({Record(12, {{0, 0}}), Record(12)});
    EXPECT_TRUE(std::ranges::equal(_store.Records(held), whole)) << "the trailing bytes dropped";
    // The list first: the order in which a call's arguments are evaluated is the compiler's.
    const auto& heldGrids = _store.GetSolutionsForLevel(held);
    EXPECT_EQ(_store.GetClosestSolution(held, player), &heldGrids[1]);

    _store.HoldLevel(held, Record(16));
    ASSERT_EQ(_store.GetSolutionsForLevel(held).size(), 1u);
    EXPECT_EQ(SolutionsManager::Difference(player, _store.GetSolutionsForLevel(held)[0]), 9.0f);
    EXPECT_TRUE(_resources.loads.empty());

    // The catalogue's indices keep their resources, and the index past the held one is still
    // outside.
    for (int level : {-1, 0, 47}) {
        EXPECT_THROW(_store.HoldLevel(level, Record(12)), ArgumentOutOfRange) << level;
    }
    EXPECT_THROW(_store.GetSolutionsForLevel(held + 1), ArgumentOutOfRange);
}

TEST_F(SolutionsStore, ClosestSolutionPrefersFewestDifferencesThenEarliest) {
    // Player: all crossings. Solutions differ from it in 3, 2, 2 and 5 cells.
    _resources.files["Solutions/level2"] =
        Concat({Record(12, {{0, 0}, {1, 0}, {2, 0}}), Record(12, {{3, 1}, {4, 1}}),
                Record(12, {{7, 2}, {8, 2}}), Record(0, {{0, 12}, {1, 12}, {2, 12}, {3, 12}})});
    const TileGrid player = BoardSerializer::FromBytes(Record(12));
    const auto& grids = _store.GetSolutionsForLevel(1);
    EXPECT_EQ(_store.GetClosestSolution(1, player), &grids[1]);

    _resources.files["Solutions/level6"] = Concat({Record(16), Record(12), Record(12)});
    const auto& sixth = _store.GetSolutionsForLevel(5);
    EXPECT_EQ(_store.GetClosestSolution(5, player), &sixth[1]);
    EXPECT_EQ(SolutionsManager::Difference(player, *_store.GetClosestSolution(5, player)), 0.0f);

    _resources.files["Solutions/level7"] = Bytes{1, 2, 3};
    EXPECT_EQ(_store.GetClosestSolution(6, player), nullptr);
}

TEST_F(SolutionsStore, AClosestSolutionHandedOutAloneHoldsItsRecordsCellsAfterLaterCalls) {
    // The hint button never asks for the whole list: grids come from the records one at a time.
    _resources.files["Solutions/level3"] =
        Concat({Record(12, {{0, 0}}), Record(16, {{4, 13}}), Record(12, {{8, 1}})});
    const TileGrid nearOne = BoardSerializer::FromBytes(Record(16));
    const TileGrid nearZero = BoardSerializer::FromBytes(Record(12));
    // Record 1 differs from the all-16 player only in cell 4, while records 0 and 2 differ from it
    // in all nine cells.
    const TileGrid* first = _store.GetClosestSolution(2, nearOne);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(_store.GetClosestSolution(2, nearOne), first);  // the same record, the same grid
    // Copying a grid copies its tile pointers, not the tiles. If the next call rewrote the tiles
    // of the first grid in place, the comparison of `kept` below would fail.
    const TileGrid kept = *first;
    // Records 0 and 2 each differ from the all-12 player in one cell, so the earlier record 0 is
    // expected.
    const TileGrid* second = _store.GetClosestSolution(2, nearZero);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(test::CellsOf(kept),
              test::CellsOf(BoardSerializer::FromBytes(Record(16, {{4, 13}}))));
    EXPECT_EQ(test::CellsOf(*second),
              test::CellsOf(BoardSerializer::FromBytes(Record(12, {{0, 0}}))));
    // Once the whole list exists, the closest solution is one of its grids.
    const auto& grids = _store.GetSolutionsForLevel(2);
    EXPECT_EQ(_store.GetClosestSolution(2, nearOne), &grids[1]);
}

TEST_F(SolutionsStore, CellsNoRecordCanDescribeDifferFromEveryRecord) {
    // Record A differs from the fitting cells once, B not at all; both differ in the odd
    // cell. Reading the odd cell as the byte 0 would make A look as close as B.
    for (int odd : {0, 8}) {
        // Has to be a cell other than `odd`, so that record A's own difference is counted apart
        // from the odd cell. A then differs in 2 cells and B in 1.
        const int other = odd == 0 ? 3 : 4;
        _resources.files["Solutions/level9"] =
            Concat({Record(0, {{other, 1}}), Record(0, {{odd, 5}})});
        // A new store for each pass, because one store would keep serving the level9 records it
        // loaded in the first pass.
        SolutionsManager store(_resources);
        const auto& grids = store.GetSolutionsForLevel(8);
        for (bool empty : {false, true}) {
            TileGrid player = BoardSerializer::FromBytes(Record(0));
            auto& cell =
                player[static_cast<std::size_t>(odd / 3)][static_cast<std::size_t>(odd % 3)];
            if (empty) {
                cell.reset();
            } else {
                cell = std::make_shared<Tile>(static_cast<T>(64), R::Angle0);
            }
            EXPECT_EQ(store.GetClosestSolution(8, player), &grids[1]) << odd << " " << empty;
            EXPECT_EQ(SolutionsManager::Difference(player, grids[0]), 2.0f);
        }
    }
}

TEST(SolutionsDifference, CountsCellsOfOtherTypeOrRotation) {
    const TileGrid a = BoardSerializer::FromBytes(Record(0));
    EXPECT_EQ(SolutionsManager::Difference(a, a), 0.0f);
    // The two grids are built separately and share no tiles, so a result of 0 shows that cells are
    // compared by type and rotation, not by pointer.
    EXPECT_EQ(SolutionsManager::Difference(a, BoardSerializer::FromBytes(Record(0))), 0.0f);
    // A differing cell counts as one however far apart the bytes are: 0 against 16 in nine cells
    // gives 9.
    EXPECT_EQ(SolutionsManager::Difference(a, BoardSerializer::FromBytes(Record(16))), 9.0f);
    EXPECT_EQ(SolutionsManager::Difference(a, BoardSerializer::FromBytes(Record(0, {{4, 1}}))),
              1.0f);
}

TEST(FolderResourcesTest, ReadsFilesInsideTheRootOnly) {
    const ScratchFolder folder("folder-resources");
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "Solutions");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load reads the file.
    std::ofstream(root / "Solutions" / "level1", std::ios::binary) << "abc";
    FolderResources resources(root);
    EXPECT_EQ(resources.Load("Solutions/level1"), (Bytes{'a', 'b', 'c'}));
    // The last two paths both lead to the existing file level1 and must still fail, because a path
    // with a parent step or an absolute path is refused whatever it points to. "Solutions" exists
    // as well, but it is a folder.
    for (const std::string& path : std::vector<std::string>{"Solutions/level2", "", "Solutions",
                                                            "../x", "Solutions/../Solutions/level1",
                                                            (root / "Solutions/level1").string()}) {
        EXPECT_THROW(resources.Load(path), ResourceNotFound) << path;
    }
}

// A folder whose files arrive while the game runs: a missing file in it is awaited until it
// is there or the wait ends; other folders and the folder's name alone never are.
TEST(FolderResourcesTest, AnAwaitedFolderAwaitsItsMissingFilesOnly) {
    const ScratchFolder folder("folder-resources-awaited");
    const std::filesystem::path& root = folder.Path();
    std::filesystem::create_directories(root / "Solutions");
    std::filesystem::create_directories(root / "art");
    std::ofstream(root / "Solutions" / "level1", std::ios::binary) << "abc";
    FolderResources resources(root);
    const std::vector<std::string> paths{"Solutions/level1", "Solutions/level2", "art/x.png",
                                         "Solutions", "Solutionsx/level2"};
    const auto awaited = [&] {
        std::vector<bool> result;
        for (const std::string& path : paths)
            result.push_back(resources.Awaited(path));
        return result;
    };
    EXPECT_EQ(awaited(), (std::vector<bool>{false, false, false, false, false}));
    resources.AwaitFolder("Solutions", true);
    EXPECT_EQ(awaited(), (std::vector<bool>{false, true, false, false, false}));
    std::ofstream(root / "Solutions" / "level2", std::ios::binary) << "def";
    EXPECT_EQ(awaited(), (std::vector<bool>{false, false, false, false, false}));
    std::filesystem::remove(root / "Solutions" / "level2");
    resources.AwaitFolder("Solutions", false);
    EXPECT_EQ(awaited(), (std::vector<bool>{false, false, false, false, false}));
}

// The generated resources, as the build packages them.
TEST(GeneratedSolutions, MatchTheSolverAndFindThemselves) {
    const char* dir = std::getenv("NT_RESOURCE_DIR");
    // getenv returns null for an unset variable, so the test has to stop here before the pointer
    // is used as a path.
    ASSERT_NE(dir, nullptr) << "NT_RESOURCE_DIR is not set; run through ctest";
    FolderResources resources(dir);
    SolutionsManager store(resources);
    for (int level : {1, 24}) {
        const auto& grids = store.GetSolutionsForLevel(level);
        std::size_t i = 0;
        for (const TileGrid& grid : Solver::GetSolutions(Level::Get(level))) {
            // Checked before indexing because the solver could yield more grids than there are
            // records. The comparison of `i` with the size after the loop catches the opposite
            // case.
            ASSERT_LT(i, grids.size());
            ASSERT_EQ(test::CellsOf(grids[i]), test::CellsOf(grid)) << "record " << i;
            ++i;
        }
        EXPECT_EQ(i, grids.size());
        // The middle record, or record 0 when there is only one. Getting its own address back also
        // requires that no earlier record has the same cells, since ties go to the earliest.
        const TileGrid& some = grids[grids.size() / 2];
        EXPECT_EQ(store.GetClosestSolution(level, some), &some);
    }
}

}  // namespace
}  // namespace nt
