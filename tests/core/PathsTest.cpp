// Path tracing and constraint evaluation, checked against an independent connectivity model.

#include <gtest/gtest.h>

#include <random>
#include <unordered_set>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "levels/Level.h"
#include "model/Board.h"
#include "solve/BoardConstraint.h"
#include "solve/PathfindingState.h"
#include "solve/Solver.h"
#include "tests/core/GridBuilder.h"
#include "tests/core/ReferencePaths.h"

namespace nt {
namespace {

using A = Animal;
using D = Direction;
using R = TileRotation;
using T = TileType;

// Stands for an empty cell that blocks: with no connections in the list, the reference model can't
// enter or cross it. Passing Tile::CrossingConnections() instead makes the same cell join all four
// sides.
const ConnectionList kNoTrack{};

using test::PartialGrid;

TEST(PathfindingState, ValueEqualityAndHash) {
    const PathfindingState a{2, 1, D::Left};
    const PathfindingState b{2, 1, D::Left};
    const PathfindingState c{2, 1, D::Right};
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(c));
    // The formula folds in one field after another, and since * binds tighter than ^, the
    // direction is mixed in last. Here 2 * 397 = 794, 794 ^ 1 = 795, 795 * 397 = 315615, and
    // 315615 ^ 2 = 315613. The final 2 is Left's numeric value, so renumbering Direction changes
    // this hash.
    EXPECT_EQ(a.GetHashCode(), ((2 * 397) ^ 1) * 397 ^ 2);
    EXPECT_EQ(std::hash<PathfindingState>{}(a), std::hash<PathfindingState>{}(b));
    // Wrap-around in 32 bits, as the formula is defined.
    const PathfindingState big{100000000, 7, D::Down};
    // The expected value is computed unsigned because signed overflow is undefined in C++. The
    // first product, 39700000000, is already past 32 bits and wraps to 1045294336; the cast back
    // to a signed type keeps the bits.
    const auto wrapped = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(((100000000u * 397u) ^ 7u) * 397u ^ 1u));
    EXPECT_EQ(big.GetHashCode(), wrapped);
    const std::unordered_set<PathfindingState> set{a, b, c};
    // The equal states a and b collapse into one entry and c stays separate, so the set relies on
    // hash and equality agreeing.
    EXPECT_EQ(set.size(), 2u);
}

TEST(PathSearch, AnimalWithItself) {
    const TileGrid empty;
    for (int a = 0; a < 12; ++a) {
        const auto animal = static_cast<A>(a);
        EXPECT_FALSE(Solver::PathExists(empty, animal, animal));
        // The optimistic search treats empty cells as crossings, so an animal's own side has a
        // track and the animal reaches itself. The strict search above finds no track to start on.
        EXPECT_TRUE(Solver::PathMayExist(empty, animal, animal));
    }
    // A turn at Angle0 in the top-left corner has no track on Fish's side (Up).
    const TileGrid corner = PartialGrid({{6, {T::Turn, R::Angle0}}});
    EXPECT_FALSE(Solver::PathExists(corner, A::Fish, A::Fish));
    // Optimism covers empty cells only. Once a tile is placed, its missing track on Up is final,
    // so even the optimistic search must say no.
    EXPECT_FALSE(Solver::PathMayExist(corner, A::Fish, A::Fish));
}

TEST(PathSearch, EmptyGridBlocksOrJoinsEverything) {
    const TileGrid empty;
    for (int f = 0; f < 12; ++f) {
        for (int t = 0; t < 12; ++t) {
            EXPECT_FALSE(Solver::PathExists(empty, static_cast<A>(f), static_cast<A>(t)));
            // The extra argument sets what an empty cell connects. With crossings everywhere all
            // 144 ordered pairs are joined, including each animal with itself.
            EXPECT_TRUE(Solver::PathExists(empty, static_cast<A>(f), static_cast<A>(t),
                                           Tile::CrossingConnections()));
        }
    }
}

TEST(PathSearch, CornerCellServesTwoAnimals) {
    // Turn at Angle180 joins Up and Left: Fish and Penguin meet inside the corner.
    const TileGrid turn = PartialGrid({{6, {T::Turn, R::Angle180}}});
    EXPECT_TRUE(Solver::PathExists(turn, A::Fish, A::Penguin));
    EXPECT_TRUE(Solver::PathExists(turn, A::Penguin, A::Fish));

    // A bridge keeps them apart ...
    const TileGrid bridge = PartialGrid({{6, {T::Bridge, R::Angle0}}});
    EXPECT_FALSE(Solver::PathExists(bridge, A::Fish, A::Penguin));
    // ... unless the board leads from its Down side round into its Right side, crossing the
    // bridge once on each track.
    const TileGrid loop = PartialGrid({{6, {T::Bridge, R::Angle0}},
                                       {3, {T::Turn, R::Angle90}},
                                       {4, {T::Turn, R::Angle180}},
                                       {7, {T::Turn, R::Angle270}}});
    // Fish goes down through the bridge to cell 3, right to 4, up to 7, then left into the bridge
    // again and out at Penguin. A search that remembered visited cells without the side of entry
    // would stop at the second visit to cell 6 and miss this.
    EXPECT_TRUE(Solver::PathExists(loop, A::Fish, A::Penguin));
    // The turn in cell 7 joins Down and Left only, so Cat's side above it has no track, although
    // the loop runs through Cat's cell.
    EXPECT_FALSE(Solver::PathExists(loop, A::Fish, A::Cat));
}

TEST(PathSearch, TargetReachedOnlyOnATrackWithItsSide) {
    // Cat's cell turns Up into Left; in the corner the left-right track of a bridge runs on
    // to Penguin's side but never reaches Fish's side.
    const TileGrid bridge = PartialGrid({{7, {T::Turn, R::Angle180}}, {6, {T::Bridge, R::Angle0}}});
    EXPECT_TRUE(Solver::PathExists(bridge, A::Cat, A::Penguin));
    EXPECT_FALSE(Solver::PathExists(bridge, A::Cat, A::Fish));
    // A pass at Angle90 takes the path from Right up to Fish instead; its other track is
    // separate, so Penguin stays apart.
    const TileGrid pass = PartialGrid({{7, {T::Turn, R::Angle180}}, {6, {T::Pass, R::Angle90}}});
    EXPECT_TRUE(Solver::PathExists(pass, A::Cat, A::Fish));
    EXPECT_FALSE(Solver::PathExists(pass, A::Cat, A::Penguin));
}

TEST(PathSearch, TracksRunningOffTheBoardReachNobody) {
    // Cat -> right -> up off the board at Bird's side: Bird yes, Pig (same cell, Right) no.
    const TileGrid grid = PartialGrid({{7, {T::Turn, R::Angle90}}, {8, {T::Turn, R::Angle180}}});
    EXPECT_TRUE(Solver::PathExists(grid, A::Cat, A::Bird));
    EXPECT_FALSE(Solver::PathExists(grid, A::Cat, A::Pig));
}

TEST(PathSearch, PassCrossedOnBothTracks) {
    // Butterfly -> bridge -> centre pass (Left to Up) -> round the top-right block -> back
    // into the pass (Right to Down) -> bridge -> Rooster.
    const TileGrid grid = PartialGrid({{3, {T::Bridge, R::Angle0}},
                                       {4, {T::Pass, R::Angle0}},
                                       {7, {T::Turn, R::Angle0}},
                                       {8, {T::Turn, R::Angle270}},
                                       {5, {T::Turn, R::Angle180}},
                                       {1, {T::Bridge, R::Angle0}}});
    EXPECT_TRUE(Solver::PathExists(grid, A::Butterfly, A::Rooster));
    EXPECT_TRUE(Solver::PathExists(grid, A::Rooster, A::Butterfly));
    // Cat sits above cell 7, whose turn joins Down and Right. The path passes through that cell
    // without touching Cat's side.
    EXPECT_FALSE(Solver::PathExists(grid, A::Butterfly, A::Cat));
    // The hand-traced pairs cover one route; comparing all 144 ordered pairs with the reference
    // also catches false connections elsewhere on the grid.
    test::ReferencePaths reference(grid, kNoTrack);
    for (int f = 0; f < 12; ++f) {
        for (int t = 0; t < 12; ++t) {
            EXPECT_EQ(Solver::PathExists(grid, static_cast<A>(f), static_cast<A>(t)),
                      reference.Connected(static_cast<A>(f), static_cast<A>(t)));
        }
    }
}

// Animals are numbered 0 to 11, so 12 is the first value out of range. A try block is used because
// the exception's contents are checked as well as its type.
TEST(PathSearch, BadAnimalFails) {
    try {
        Solver::PathExists(TileGrid{}, A::Cat, static_cast<A>(12));
        ADD_FAILURE() << "no failure";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.ParamName(), "animal");
        EXPECT_EQ(e.ActualValue(), 12);
    }
}

// Random grids of allowed tiles with some empty cells.
TileGrid RandomGrid(std::mt19937& random, double emptyShare) {
    // Each distinct rotation is listed once and drawn with equal chance, so a Turn or Fork comes
    // up in 4 of 12 draws, a Pass in 2, and a Crossing or Bridge in 1. Draws are independent, so a
    // tile kind may repeat freely within a grid.
    static const std::array<test::Cell, 12> kinds{{{T::Turn, R::Angle0},
                                                   {T::Turn, R::Angle90},
                                                   {T::Turn, R::Angle180},
                                                   {T::Turn, R::Angle270},
                                                   {T::Pass, R::Angle0},
                                                   {T::Pass, R::Angle90},
                                                   {T::Fork, R::Angle0},
                                                   {T::Fork, R::Angle90},
                                                   {T::Fork, R::Angle180},
                                                   {T::Fork, R::Angle270},
                                                   {T::Crossing, R::Angle0},
                                                   {T::Bridge, R::Angle0}}};
    std::uniform_int_distribution<std::size_t> kind(0, kinds.size() - 1);
    std::bernoulli_distribution empty(emptyShare);
    TileGrid grid;
    for (auto& row : grid) {
        for (auto& cell : row) {
            // A skipped cell stays null, which is how a grid marks an empty cell. A share of 0.0
            // gives a full grid; 0.3 leaves 2.7 of the nine cells empty on average.
            if (empty(random))
                continue;
            const test::Cell c = kinds[kind(random)];
            cell = std::make_shared<Tile>(c.first, c.second);
        }
    }
    return grid;
}

TEST(PathSearch, AgreesWithIndependentConnectivityOnRandomGrids) {
    const std::uint32_t seed = std::random_device{}();
    // The seed differs on each run, so it is printed to let a failing run be repeated.
    std::cout << "path seed " << seed << '\n';
    std::mt19937 random(seed);
    for (int round = 0; round < 400; ++round) {
        // Even rounds use full grids and odd rounds partial ones. On a full grid the strict and
        // optimistic searches must agree, since there is no empty cell to treat differently.
        const TileGrid grid = RandomGrid(random, round % 2 == 0 ? 0.0 : 0.3);
        // An empty cell under crossing connections behaves exactly as a Crossing tile there.
        TileGrid filled = grid;
        for (auto& row : filled) {
            for (auto& cell : row) {
                // Only null slots of the copy are replaced, so grid keeps its empty cells for the
                // comparisons below.
                if (!cell)
                    cell = std::make_shared<Tile>(T::Crossing, R::Angle0);
            }
        }
        test::ReferencePaths blocking(grid, kNoTrack);
        test::ReferencePaths crossing(grid, Tile::CrossingConnections());
        for (int f = 0; f < 12; ++f) {
            for (int t = 0; t < 12; ++t) {
                const auto from = static_cast<A>(f);
                const auto to = static_cast<A>(t);
                ASSERT_EQ(Solver::PathExists(grid, from, to), blocking.Connected(from, to))
                    << test::Describe(grid) << " " << f << "->" << t;
                ASSERT_EQ(Solver::PathMayExist(grid, from, to), crossing.Connected(from, to))
                    << test::Describe(grid) << " " << f << "->" << t;
                // This checks the optimistic search against the strict one on the filled grid,
                // without the reference model, so a mistake shared by the reference's handling of
                // empty cells would still show.
                ASSERT_EQ(Solver::PathMayExist(grid, from, to),
                          Solver::PathExists(filled, from, to));
            }
        }
    }
}

// A board of the tile set for which `wanted` holds, found by seeded random draws.
template <typename Wanted>
std::unique_ptr<Board> FindBoard(std::uint32_t seed, Wanted wanted) {
    // Boards draw from a generator shared by the whole class, so seeding it first makes the
    // sequence of candidates the same on each run.
    Board::SeedRandom(seed);
    for (int i = 0; i < 20000; ++i) {
        auto board = std::make_unique<Board>();
        test::ReferencePaths reference(board->Tiles, kNoTrack);
        // The choice rests on the reference model and not on Solver, so the code under test has no
        // say in which board it is tested on.
        if (wanted(reference))
            return board;
    }
    // No match within 20000 draws gives null, so callers must assert the pointer before using it.
    return nullptr;
}

TEST(ConstraintEvaluation, EveryPairMustBeConnected) {
    std::cout << "board seed 4242\n";
    const auto board = FindBoard(4242, [](test::ReferencePaths& r) {
        return r.Connected(A::Cat, A::Frog) && !r.Connected(A::Cat, A::Penguin);
    });
    ASSERT_TRUE(board);
    EXPECT_TRUE(IsValid(*board, PathExists(A::Cat, A::Frog)));
    // Cat reaches Frog but not Penguin on this board, so one missing pair out of two is enough to
    // fail the constraint.
    EXPECT_FALSE(IsValid(*board, PathExists(A::Cat, std::vector{A::Frog, A::Penguin})));
    EXPECT_TRUE(IsValid(*board, PathNotExists(A::Cat, A::Penguin)));
}

TEST(ConstraintEvaluation, AnyConnectedPairBreaksPathNotExists) {
    std::cout << "board seed 99\n";
    const auto board = FindBoard(99, [](test::ReferencePaths& r) {
        return !r.Connected(A::Dog, A::Cat) && r.Connected(A::Rooster, A::Cat);
    });
    ASSERT_TRUE(board);
    EXPECT_TRUE(IsValid(*board, PathNotExists(A::Dog, A::Cat)));
    // Dog is apart from Cat but Rooster is not, and that single connected pair breaks the
    // constraint.
    EXPECT_FALSE(IsValid(*board, PathNotExists(std::vector{A::Dog, A::Rooster}, A::Cat)));
}

// An empty list on either side leaves no pairs to check, so both kinds of constraint hold whatever
// board is dealt.
TEST(ConstraintEvaluation, EmptyAnimalListsAlwaysHold) {
    Board::SeedRandom(5);
    const Board board;
    ConstraintList constraints;
    constraints.push_back(std::make_unique<PathExists>(std::vector<A>{}, std::vector{A::Cat}));
    constraints.push_back(std::make_unique<PathExists>(std::vector{A::Cat}, std::vector<A>{}));
    constraints.push_back(std::make_unique<PathNotExists>(std::vector<A>{}, std::vector{A::Cat}));
    constraints.push_back(std::make_unique<PathNotExists>(std::vector{A::Cat}, std::vector<A>{}));
    for (const auto& c : constraints) {
        EXPECT_TRUE(IsValid(board, *c));
    }
    EXPECT_TRUE(Solver::ConstraintsValid(board.Tiles, constraints));
}

TEST(ConstraintEvaluation, OptimisticOnPartialGrids) {
    const TileGrid empty;
    EXPECT_TRUE(Solver::ConstraintsValid(empty, ConstraintList{}));
    for (int level = 0; level < Level::Count(); ++level) {
        // A false answer here would rule a level out before any tile is placed.
        EXPECT_TRUE(Solver::ConstraintsValid(empty, Level::Get(level))) << "level " << level;
    }
    ConstraintList frogRabbit;
    frogRabbit.push_back(std::make_unique<PathNotExists>(A::Frog, A::Rabbit));
    // Bottom row: Frog's side (Down of the corner) runs along to Rabbit's side.
    const TileGrid joined = PartialGrid(
        {{0, {T::Turn, R::Angle0}}, {1, {T::Bridge, R::Angle0}}, {2, {T::Fork, R::Angle0}}});
    // The path already runs over placed tiles, so filling the remaining cells can't separate the
    // two animals again.
    EXPECT_FALSE(Solver::ConstraintsValid(joined, frogRabbit));
    ConstraintList catMouse;
    catMouse.push_back(std::make_unique<PathExists>(A::Cat, A::Mouse));
    // The corner joins Mouse's side to Up, into the empty cells that still count as crossings.
    const TileGrid open = PartialGrid(
        {{0, {T::Turn, R::Angle180}}, {1, {T::Bridge, R::Angle0}}, {2, {T::Fork, R::Angle0}}});
    EXPECT_TRUE(Solver::ConstraintsValid(open, catMouse));
    // The corner at Angle0 joins Down and Right and leaves Mouse's side without a track, so no
    // filling of the empty cells could connect Cat.
    EXPECT_FALSE(Solver::ConstraintsValid(joined, catMouse));
}

// A complete board has no empty cells to be optimistic about, so the combined check must equal the
// plain conjunction of the single constraints.
TEST(ConstraintEvaluation, OnCompleteBoardsEqualsEveryConstraintHolding) {
    const std::uint32_t seed = std::random_device{}();
    std::cout << "board seed " << seed << '\n';
    Board::SeedRandom(seed);
    for (int round = 0; round < 300; ++round) {
        const Board board;
        test::ReferencePaths reference(board.Tiles, kNoTrack);
        for (int level = 0; level < Level::Count(); ++level) {
            bool all = true;
            for (const auto& c : Level::Get(level)) {
                const bool holds = IsValid(board, *c);
                ASSERT_EQ(holds, reference.Holds(*c)) << test::Describe(board.Tiles);
                // The constraint is evaluated before the conjunction, so later constraints are
                // still compared with the reference after one has failed. A level without
                // constraints would leave the result true.
                all = all && holds;
            }
            ASSERT_EQ(Solver::ConstraintsValid(board.Tiles, Level::Get(level)), all)
                << "level " << level << ": " << test::Describe(board.Tiles);
        }
    }
}

}  // namespace
}  // namespace nt
