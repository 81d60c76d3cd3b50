// The traced track: which tile ends a press on the rim lights and which animals it reaches,
// for a table of boards, and against an independent connectivity model on random deals.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "model/Board.h"
#include "solve/Trace.h"
#include "tests/core/GridBuilder.h"
#include "tests/core/ReferencePaths.h"
#include "tests/support/Sweep.h"

namespace nt {
namespace {

using A = Animal;
using D = Direction;
using R = TileRotation;
using T = TileType;

// ORs one bit per direction into a mask, so the order of the list and repeated sides make no
// difference. An empty list gives 0, which the table below uses for an unlit cell.
constexpr std::uint8_t Sides(std::initializer_list<D> sides) {
    std::uint8_t mask = 0;
    for (D d : sides)
        mask = static_cast<std::uint8_t>(mask | DirectionBit(d));
    return mask;
}
constexpr std::uint8_t All = 0x0F;

// Sets the bit whose position is the animal's enum value: a value of 3 gives 0x0008. The shift
// binds tighter than the OR, so each bit is formed before it joins the mask.
std::uint16_t AnimalsOf(std::initializer_list<A> animals) {
    std::uint16_t mask = 0;
    for (A a : animals)
        mask = static_cast<std::uint16_t>(mask | 1u << static_cast<unsigned>(a));
    return mask;
}

using test::PartialGrid;

// Each cell gets a Tile object of its own rather than nine pointers to one tile.
TileGrid Every(T type, R rotation = R::Angle0) {
    TileGrid grid;
    for (auto& row : grid) {
        for (auto& cell : row)
            cell = std::make_shared<Tile>(type, rotation);
    }
    return grid;
}

// Nine tiles of the tile set in a random order, each at one of its possible rotations.
TileGrid Deal(std::mt19937& random) {
    // The pool holds a type once per copy in the set, so a type with count 3 is pushed three times
    // and is three times as likely to come first as a type with one copy.
    std::vector<T> types;
    for (const auto& [type, count] : Board::TileSet()) {
        for (int i = 0; i < count; ++i)
            types.push_back(type);
    }
    // The whole pool is shuffled and its first nine entries are dealt, so a board never holds more
    // copies of a type than the set does. The pool needs at least nine entries, because types[k]
    // is not checked.
    std::shuffle(types.begin(), types.end(), random);
    TileGrid grid;
    for (std::size_t k = 0; k < 9; ++k) {
        const auto& rotations = TileTypeMethods::GetPossibleRotations(types[k]);
        // Both ends of the distribution are inclusive, hence the minus one. An empty rotation list
        // would make the unsigned subtraction wrap round.
        auto pick = std::uniform_int_distribution<std::size_t>(0, rotations.size() - 1);
        grid[k / 3][k % 3] = std::make_shared<Tile>(types[k], rotations[pick(random)]);
    }
    return grid;
}

// One row of the table: a board, the animal the trace starts from and the exact result expected.
// Cells are numbered row * 3 + column, so cell 5 is row 1, column 2.
struct TraceCase {
    std::string name;
    TileGrid tiles;
    A from;
    // Lit sides per cell, bottom row first.
    std::array<std::uint8_t, 9> sides;
    // One bit per animal as AnimalsOf builds it. The starting animal is included when a track
    // meets it, and the mask is 0 when none does.
    std::uint16_t animals;
};

std::vector<TraceCase> TraceCases() {
    // A bridge above a pass in the middle column; turns lead the pass's upper track round
    // the bottom-left and back into its lower track, which runs on into an empty cell.
    const TileGrid loop = PartialGrid({{7, {T::Bridge, R::Angle0}},
                                       {4, {T::Pass, R::Angle0}},
                                       {3, {T::Turn, R::Angle0}},
                                       {0, {T::Turn, R::Angle90}},
                                       {1, {T::Turn, R::Angle180}}});
    const std::uint8_t vertical = Sides({D::Up, D::Down});
    const std::uint8_t horizontal = Sides({D::Left, D::Right});
    // In the loop case the Cat's track comes down through cell 7 into the top of cell 4, leaves
    // left to cell 3, goes on through 0 and 1, and enters cell 4 again from below. The centre
    // therefore expects all four sides although each of its tracks joins only two.
    return {
        {"CrossingsLightEverything",
         Every(T::Crossing),
         A::Fish,
         {All, All, All, All, All, All, All, All, All},
         0x0FFF},
        {"BridgeColumnLightsOneTrackPerCell",
         Every(T::Bridge),
         A::Cat,
         {0, vertical, 0, 0, vertical, 0, 0, vertical, 0},
         AnimalsOf({A::Cat, A::Rooster})},
        {"BridgeRowCrossesTheColumn",
         Every(T::Bridge),
         A::Dog,
         {0, 0, 0, horizontal, horizontal, horizontal, 0, 0, 0},
         AnimalsOf({A::Dog, A::Butterfly})},
        {"CornerTurnJoinsItsTwoAnimals",
         PartialGrid({{6, {T::Turn, R::Angle180}}}),
         A::Penguin,
         {0, 0, 0, 0, 0, 0, Sides({D::Up, D::Left}), 0, 0},
         AnimalsOf({A::Fish, A::Penguin})},
        {"NoTrackMeetsTheAnimal", PartialGrid({{6, {T::Turn, R::Angle0}}}), A::Fish, {}, 0},
        {"BothTracksOfAPassOnOneLoop",
         loop,
         A::Cat,
         {Sides({D::Up, D::Right}), Sides({D::Up, D::Left}), 0, Sides({D::Down, D::Right}), All, 0,
          0, vertical, 0},
         AnimalsOf({A::Cat})},
        {"ForkFromTheRightSide",
         PartialGrid({{5, {T::Fork, R::Angle0}}, {4, {T::Crossing, R::Angle0}}}),
         A::Dog,
         {0, 0, 0, 0, All, Sides({D::Left, D::Down, D::Right}), 0, 0, 0},
         AnimalsOf({A::Dog})},
    };
}

TEST(TrackTrace, LitSidesAndAnimalsForATableOfBoards) {
    for (const TraceCase& c : TraceCases()) {
        SCOPED_TRACE(c.name + ": " + test::Describe(c.tiles));
        const TrackTrace trace = TraceFrom(c.tiles, c.from);
        for (int cell = 0; cell < 9; ++cell) {
            // EXPECT rather than ASSERT lets one run report every cell that differs.
            EXPECT_EQ(trace.SidesAt(cell / 3, cell % 3), c.sides[static_cast<std::size_t>(cell)])
                << "cell " << cell;
            // Lit must agree with the mask: true exactly when at least one side of the cell is
            // lit.
            EXPECT_EQ(trace.Lit(cell / 3, cell % 3), c.sides[static_cast<std::size_t>(cell)] != 0);
        }
        EXPECT_EQ(trace.animals, c.animals);
    }
}

TEST(TrackTrace, RulePairsAndTheirTracks) {
    const TileGrid bridges = Every(T::Bridge);
    const PathExists rule({A::Cat, A::Dog}, {A::Rooster, A::Butterfly});
    // The pairs are compared as a vector, so order counts: the first group is the outer loop and
    // the second the inner. Bridges run straight, so only the pairs facing each other across the
    // board are joined.
    const std::vector<RulePair> expected = {{A::Cat, A::Rooster, true},
                                            {A::Cat, A::Butterfly, false},
                                            {A::Dog, A::Rooster, false},
                                            {A::Dog, A::Butterfly, true}};
    EXPECT_EQ(PairsOf(bridges, rule), expected);
    // The rule's trace is the union of the middle column's and the middle row's tracks, which
    // cross at cell 4 and leave the corners dark.
    const TrackTrace both = TraceRule(bridges, rule);
    EXPECT_EQ(both.animals, AnimalsOf({A::Cat, A::Rooster, A::Dog, A::Butterfly}));
    EXPECT_EQ(both.SidesAt(1, 1), All);  // the bridge in the middle: both of its tracks
    EXPECT_FALSE(both.Lit(0, 0));
}

TEST(TrackTrace, AgreesWithAnIndependentModelOnRandomDeals) {
    // The fixed seed makes a failing deal come up again on the next run with the same standard
    // library.
    std::mt19937 random(20);
    const ConnectionList noTrack{};
    for (int deal = 0; deal < test::SweepCount(2000, 100); ++deal) {
        const TileGrid tiles = Deal(random);
        test::ReferencePaths reference(tiles, noTrack);
        for (int a = 0; a < ItemMethods::Count; ++a) {
            const auto from = static_cast<A>(a);
            const TrackTrace trace = TraceFrom(tiles, from);
            // b also takes the value of a, so both models must agree on whether an animal reaches
            // itself.
            for (int b = 0; b < ItemMethods::Count; ++b) {
                ASSERT_EQ(trace.Reaches(static_cast<A>(b)),
                          reference.Connected(from, static_cast<A>(b)))
                    << test::Describe(tiles) << " from " << a << " to " << b;
            }
            // Comparing side by side also covers branches that end without meeting an animal,
            // which the check on reached animals cannot notice.
            for (int cell = 0; cell < 9; ++cell) {
                for (D d : DirectionMethods::All()) {
                    ASSERT_EQ((trace.sides[static_cast<std::size_t>(cell)] & DirectionBit(d)) != 0,
                              reference.OnTrackOf(from, cell, d))
                        << test::Describe(tiles) << " from " << a << " cell " << cell;
                }
            }
        }
    }
}

}  // namespace
}  // namespace nt
