// The solver: fixed first solutions, unique levels, laziness, and properties of every
// solution checked without the solver's own code.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "levels/Level.h"
#include "model/Board.h"
#include "solve/Solver.h"
#include "tests/core/GridBuilder.h"
#include "tests/core/ReferencePaths.h"

namespace nt {
namespace {

using R = TileRotation;
using T = TileType;
using Cells = std::array<test::Cell, 9>;

// ReferencePaths stores the address of this list for empty cells, so it has to outlive every
// instance. At namespace scope it does.
const ConnectionList kNoTrack{};

Cells FirstOf(const ConstraintList& constraints) {
    // Returning from inside the loop ends the search at the first solution. The code after the
    // loop is reached only if nothing was yielded, and it reports a failure because a default
    // Cells value could pass for a real board.
    for (const TileGrid& grid : Solver::GetSolutions(constraints))
        return test::CellsOf(grid);
    ADD_FAILURE() << "no solution";
    return {};
}

// Runs the search to its end and keeps only type and rotation per cell, so results of separate
// searches compare equal although their tiles are different objects.
std::vector<Cells> AllOf(const ConstraintList& constraints) {
    std::vector<Cells> all;
    for (const TileGrid& grid : Solver::GetSolutions(constraints))
        all.push_back(test::CellsOf(grid));
    return all;
}

// Listed from the bottom row up and left to right, so entry k is cell [k / 3][k % 3] and entries 6
// to 8 form the top row.
const Cells kFirstWithoutConstraints{{{T::Turn, R::Angle0},
                                      {T::Turn, R::Angle180},
                                      {T::Turn, R::Angle0},
                                      {T::Fork, R::Angle180},
                                      {T::Pass, R::Angle0},
                                      {T::Fork, R::Angle180},
                                      {T::Pass, R::Angle0},
                                      {T::Crossing, R::Angle0},
                                      {T::Bridge, R::Angle0}}};

TEST(Solver, FirstSolutionsWithoutConstraints) {
    const ConstraintList none;
    auto range = Solver::GetSolutions(none);
    auto it = range.begin();
    ASSERT_NE(it, range.end());
    EXPECT_EQ(test::CellsOf(*it), kFirstWithoutConstraints);
    // The copy keeps the first grid's tiles alive after the iterator moves on. Without it a new
    // tile could reuse a freed address and the pointer comparison below would mean nothing.
    const TileGrid first = *it;
    ++it;
    ASSERT_NE(it, range.end());
    Cells second = kFirstWithoutConstraints;
    // Crossing and Bridge both have track on all four sides, so swapping them leaves every edge
    // matching. Only the last two cells change.
    std::swap(second[7], second[8]);
    EXPECT_EQ(test::CellsOf(*it), second);
    // Both come from one candidate for the first seven cells, so they share its tiles.
    for (std::size_t k = 0; k < 9; ++k) {
        // Compares tile pointers, so equal cells held by separate tile objects would count as not
        // shared.
        const bool shared = first[k / 3][k % 3] == (*it)[k / 3][k % 3];
        EXPECT_EQ(shared, k < 7) << "cell " << k;
    }
}

TEST(Solver, FirstSolutionOfTheFirstLevel) {
    Cells expected = kFirstWithoutConstraints;
    // Cell 6 is the left end of the top row. Both rotations of Pass carry track on all four sides,
    // so the neighbours still fit and only which sides are joined changes.
    expected[6] = {T::Pass, R::Angle90};
    EXPECT_EQ(FirstOf(Level::Get(0)), expected);
}

TEST(Solver, LevelsWithOneSolution) {
    const Cells only24{{{T::Pass, R::Angle0},
                        {T::Fork, R::Angle0},
                        {T::Turn, R::Angle180},
                        {T::Pass, R::Angle0},
                        {T::Turn, R::Angle180},
                        {T::Fork, R::Angle90},
                        {T::Crossing, R::Angle0},
                        {T::Bridge, R::Angle0},
                        {T::Turn, R::Angle270}}};
    // Comparing with a one-element vector checks both the cells and that the search finds nothing
    // else.
    EXPECT_EQ(AllOf(Level::Get(24)), std::vector{only24});
    for (int level : {27, 33, 46}) {
        EXPECT_EQ(AllOf(Level::Get(level)).size(), 1u) << level;
    }
}

TEST(Solver, EverySolutionIsAValidBoardOfTheTileSetThatSatisfiesItsLevel) {
    std::vector<int> unique;
    for (int level = 0; level < Level::Count(); ++level) {
        const ConstraintList& constraints = Level::Get(level);
        std::size_t count = 0;
        Cells previous{};
        for (const TileGrid& grid : Solver::GetSolutions(constraints)) {
            const Cells cells = test::CellsOf(grid);
            ASSERT_EQ(Board::CheckTiles(grid), std::nullopt) << test::Describe(grid);
            // A second opinion on connectivity: ReferencePaths joins cell sides with its own
            // union-find and does not use Board or the solver.
            test::ReferencePaths reference(grid, kNoTrack);
            const Board board(grid);
            ASSERT_TRUE(board.IsValid()) << test::Describe(grid);
            for (const auto& c : constraints) {
                ASSERT_TRUE(reference.Holds(*c)) << level;
            }
            // Strictly increasing order: nothing repeats and the order is the fixed one.
            if (count > 0) {
                // Arrays of pairs compare cell by cell from cell 0, by type first and then by
                // rotation. A strict less-than against only the previous solution is enough to
                // rule out duplicates anywhere in the sequence.
                ASSERT_LT(previous, cells) << "level " << level;
            }
            previous = cells;
            ++count;
        }
        EXPECT_GE(count, 1u) << "level " << level;
        if (count == 1)
            unique.push_back(level);
    }
    EXPECT_EQ(unique, (std::vector{24, 27, 33, 46}));
    // The counts add up to 3 + 2 + 2 + 1 + 1 = 9, one tile for each cell.
    EXPECT_EQ(
        Board::TileSet(),
        (TileCountMap{{T::Turn, 3}, {T::Pass, 2}, {T::Fork, 2}, {T::Crossing, 1}, {T::Bridge, 1}}));
}

// Every valid board of the tile set, in the solver's order, found by a plain recursion that
// knows nothing of constraints.
std::vector<Cells> AllValidBoards() {
    std::vector<Cells> boards;
    Cells cells{};
    // Tiles still available, indexed by the numeric value of the type. The counts are those of
    // Board::TileSet().
    std::array<int, 5> left{3, 2, 2, 1, 1};
    // A std::function and not a plain auto lambda, because the body calls itself through this
    // name.
    const std::function<void(int)> fill = [&](int k) {
        if (k == 9) {
            boards.push_back(cells);
            return;
        }
        // Trying types by ascending value and rotations in their listed order yields boards in the
        // solver's order, so the tests can compare whole vectors without sorting.
        for (int t = 0; t < 5; ++t) {
            if (left[static_cast<std::size_t>(t)] == 0)
                continue;
            const auto type = static_cast<T>(t);
            for (R rotation : TileTypeMethods::GetPossibleRotations(type)) {
                const ConnectionList& list = Tile::ConnectionsFor(type, rotation);
                const auto sides = [&](int cell) {
                    const auto& c = cells[static_cast<std::size_t>(cell)];
                    return Tile::ConnectionsFor(c.first, c.second);
                };
                // Touching sides must both have track or both have none. Only the left and lower
                // neighbours are tested because the other two are not placed yet. For k = 4 they
                // are cells 3 and 1. Cell 3 skips this test, as cell 2 is at the far end of the
                // row below.
                if (k % 3 > 0 &&
                    list.HasSide(Direction::Left) != sides(k - 1).HasSide(Direction::Right))
                    continue;
                if (k >= 3 && list.HasSide(Direction::Down) != sides(k - 3).HasSide(Direction::Up))
                    continue;
                cells[static_cast<std::size_t>(k)] = {type, rotation};
                --left[static_cast<std::size_t>(t)];
                fill(k + 1);
                // Gives the tile back so the next rotation or type sees the same stock. `cells`
                // needs no such reset, since the neighbour tests read only positions before k and
                // those are set on the current path.
                ++left[static_cast<std::size_t>(t)];
            }
        }
    };
    fill(0);
    return boards;
}

TEST(Solver, MissesNoSolutionOfSelectedLevels) {
    const std::vector<Cells> valid = AllValidBoards();
    // Comparing whole vectors checks that no board is missing, that none is extra and that the
    // order is the same.
    EXPECT_EQ(AllOf(ConstraintList{}), valid);
    const std::vector<int> levels{0, 1, 12, 22, 26, 37, 44};
    std::vector<std::vector<Cells>> expected(levels.size());
    for (const Cells& cells : valid) {
        // The grid is a temporary that is gone after this line, while ReferencePaths keeps
        // pointers to connection lists. That works because the lists are shared per type and
        // rotation and do not belong to the tiles.
        test::ReferencePaths reference(test::MakeGrid(cells), kNoTrack);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            bool all = true;
            for (const auto& c : Level::Get(levels[i]))
                all = all && reference.Holds(*c);
            if (all)
                expected[i].push_back(cells);
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(AllOf(Level::Get(levels[i])), expected[i]) << "level " << levels[i];
    }
}

TEST(Solver, IsLazyAndRepeatable) {
    const ConstraintList none;
    auto range = Solver::GetSolutions(none);
    auto first = range.begin();
    // Reaching the first solution takes a handful of placements per cell, not the search.
    EXPECT_LT(first.CandidatesTried(), 200u);
    // Holding these tiles also ensures that the new search cannot get the same address for its own
    // first tile.
    const TileGrid kept = *first;
    auto again = range.begin();
    EXPECT_EQ(test::CellsOf(*again), test::CellsOf(kept));
    EXPECT_NE((*again)[0][0], kept[0][0]);  // a new search makes new tiles
    auto it = range.begin();
    while (it != range.end())
        ++it;
    // An iterator that has reached the end still reports its count. Together with the bound of 200
    // above, this shows that the work is done while iterating and not in begin().
    EXPECT_GT(it.CandidatesTried(), 100000u);
}

TEST(Solver, FinalStateYieldsItsOwnGridOnce) {
    const TileGrid grid = test::MakeGrid(kFirstWithoutConstraints);
    int count = 0;
    // A full grid with no tiles left is already a solution, so it is yielded once. The pointer
    // comparison shows that the given tiles are passed through and not rebuilt.
    for (const TileGrid& yielded :
         Solver::GetSolutions(Solver::State(grid, {}), ConstraintList{})) {
        for (std::size_t k = 0; k < 9; ++k) {
            EXPECT_EQ(yielded[k / 3][k % 3], grid[k / 3][k % 3]);
        }
        ++count;
    }
    EXPECT_EQ(count, 1);
}

TEST(Solver, CompletesAGivenPrefixWithItsTiles) {
    // The bottom row of level index 24's only solution, with the six remaining tiles.
    TileGrid prefix;
    prefix[0][0] = std::make_shared<Tile>(T::Pass, R::Angle0);
    prefix[0][1] = std::make_shared<Tile>(T::Fork, R::Angle0);
    prefix[0][2] = std::make_shared<Tile>(T::Turn, R::Angle180);
    const Solver::State state(
        prefix,
        TileCountMap{{T::Turn, 2}, {T::Pass, 1}, {T::Fork, 1}, {T::Crossing, 1}, {T::Bridge, 1}});
    // Six of the nine tiles remain, so three are used. The next cell is index 3, which is row 1,
    // column 0.
    EXPECT_EQ(state.UsedTilesCount(), 3);
    EXPECT_EQ(state.NextRow(), 1);
    EXPECT_EQ(state.NextColumn(), 0);
    std::vector<TileGrid> found;
    for (const TileGrid& grid : Solver::GetSolutions(state, Level::Get(24)))
        found.push_back(grid);
    ASSERT_EQ(found.size(), 1u);
    // The result holds the very tile object placed in the prefix, not an equal copy.
    EXPECT_EQ(found[0][0][1], prefix[0][1]);
    EXPECT_EQ(test::CellsOf(found[0]), AllOf(Level::Get(24)).at(0));
    // Ten tiles cannot fit in nine cells, so the state is refused on construction.
    EXPECT_THROW(Solver::State(TileGrid{}, TileCountMap{{T::Turn, 10}}), std::invalid_argument);
}

TEST(Solver, TriesTypesInTheFixedOrderWhateverTheMapOrder) {
    // The first two cells of the first solution without constraints, the rest to place from
    // a map built back to front: the first completion is still that solution.
    TileGrid prefix;
    prefix[0][0] = std::make_shared<Tile>(T::Turn, R::Angle0);
    prefix[0][1] = std::make_shared<Tile>(T::Turn, R::Angle180);
    // Two tiles are placed and 1 + 1 + 2 + 2 + 1 = 7 remain. A search that followed the map's
    // build order would try Bridge before Turn.
    const Solver::State state(
        prefix,
        TileCountMap{{T::Bridge, 1}, {T::Crossing, 1}, {T::Fork, 2}, {T::Pass, 2}, {T::Turn, 1}});
    auto range = Solver::GetSolutions(state, ConstraintList{});
    auto first = range.begin();
    ASSERT_NE(first, range.end());
    EXPECT_EQ(test::CellsOf(*first), kFirstWithoutConstraints);
}

TEST(Solver, NeighbourTestsLookLeftAndDownOnly) {
    // The next cell is [1, 1]: left neighbour [1, 0], below [0, 1].
    TileGrid tiles;
    tiles[0][1] = std::make_shared<Tile>(T::Fork, R::Angle0);   // no track Up
    tiles[1][0] = std::make_shared<Tile>(T::Turn, R::Angle90);  // track Right
    // Five tiles left of nine means four used, and cell 4 is [1, 1]. The cells [0, 0] and [0, 2]
    // can stay empty because the two tests do not need them.
    const Solver::State state(tiles, TileCountMap{{T::Turn, 5}});
    const Tile upRight(T::Turn, R::Angle90);    // no Left, no Down
    const Tile leftDown(T::Turn, R::Angle270);  // Left and Down
    const Tile upLeft(T::Turn, R::Angle180);    // Left, no Down
    // The left neighbour has track on its Right side but this tile has none on its Left. On the
    // lower edge neither tile has track, and two bare sides count as a match.
    EXPECT_FALSE(Solver::LastTileMatchesLeftNeighbor(state, tiles, upRight));
    EXPECT_TRUE(Solver::LastTileMatchesBottomNeighbor(state, tiles, upRight));
    EXPECT_TRUE(Solver::LastTileMatchesLeftNeighbor(state, tiles, leftDown));
    EXPECT_FALSE(Solver::LastTileMatchesBottomNeighbor(state, tiles, leftDown));
    EXPECT_TRUE(Solver::LastTileMatchesLeftNeighbor(state, tiles, upLeft));
    EXPECT_TRUE(Solver::LastTileMatchesBottomNeighbor(state, tiles, upLeft));
    // Column 0 and row 0 have no filled neighbour to meet.
    const Solver::State corner(TileGrid{}, Board::TileSet());
    // The tile has track towards the left and lower border of the grid, and both tests still pass:
    // track may run off the edge.
    EXPECT_TRUE(Solver::LastTileMatchesLeftNeighbor(corner, TileGrid{}, leftDown));
    EXPECT_TRUE(Solver::LastTileMatchesBottomNeighbor(corner, TileGrid{}, leftDown));
}

}  // namespace
}  // namespace nt
