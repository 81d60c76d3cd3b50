// Directions, rotations, tile types and tile connections.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "model/Tile.h"
#include "model/TileCountMap.h"

namespace nt {
namespace {

using D = Direction;
using R = TileRotation;
using T = TileType;

template <typename F>
ArgumentOutOfRange CatchRange(F&& f) {
    // The exception is returned by value so the caller can inspect it after the handler has ended.
    // An exception of another type is not caught here and fails the calling test.
    try {
        f();
    } catch (const ArgumentOutOfRange& e) {
        return e;
    }
    // ADD_FAILURE does not leave the function, so something must be returned. The placeholder name
    // and value also fail the caller's comparisons.
    ADD_FAILURE() << "no ArgumentOutOfRange";
    return ArgumentOutOfRange("none", -999);
}

TEST(Direction, OppositeAndWalkingOrder) {
    // The order is clockwise starting from Up. Comparing addresses on the next line shows that
    // each call returns the same array and not a fresh one.
    EXPECT_EQ(DirectionMethods::All(), (std::array{D::Up, D::Right, D::Down, D::Left}));
    EXPECT_EQ(&DirectionMethods::All(), &DirectionMethods::All());
    const std::array<std::pair<D, D>, 4> opposite{
        {{D::Up, D::Down}, {D::Down, D::Up}, {D::Left, D::Right}, {D::Right, D::Left}}};
    for (const auto& [d, o] : opposite) {
        EXPECT_EQ(DirectionMethods::Opposite(d), o);
        // Taking the opposite twice must lead back to the start, so no two directions can share an
        // opposite.
        EXPECT_EQ(DirectionMethods::Opposite(DirectionMethods::Opposite(d)), d);
    }
}

TEST(TileTypes, PossibleRotationsAreSharedArraysInOrder) {
    using Rs = std::vector<R>;
    EXPECT_EQ(TileTypeMethods::GetPossibleRotations(T::Turn),
              (Rs{R::Angle0, R::Angle90, R::Angle180, R::Angle270}));
    EXPECT_EQ(TileTypeMethods::GetPossibleRotations(T::Pass), (Rs{R::Angle0, R::Angle90}));
    EXPECT_EQ(TileTypeMethods::GetPossibleRotations(T::Crossing), Rs{R::Angle0});
    // Compares addresses, not contents: types with the same choice of rotations get the same array
    // object.
    EXPECT_EQ(&TileTypeMethods::GetPossibleRotations(T::Turn),
              &TileTypeMethods::GetPossibleRotations(T::Fork));
    EXPECT_EQ(&TileTypeMethods::GetPossibleRotations(T::Crossing),
              &TileTypeMethods::GetPossibleRotations(T::Bridge));
    for (const auto& [type, canRotate] : std::vector<std::pair<T, bool>>{{T::Turn, true},
                                                                         {T::Pass, true},
                                                                         {T::Fork, true},
                                                                         {T::Crossing, false},
                                                                         {T::Bridge, false}}) {
        // The static query and the tile's own method are both checked, so that they cannot drift
        // apart.
        EXPECT_EQ(TileTypeMethods::CanRotate(type), canRotate);
        EXPECT_EQ(Tile(type, R::Angle0).CanRotate(), canRotate);
    }
}

// Values outside an enumeration never stand for another value: on the side masks a direction
// of 4 would answer for Up, and a negative one would shift by a negative amount.
TEST(OutOfRange, QueriesNameTheParameter) {
    const Tile turn(T::Turn, R::Angle0);
    const ConnectionList& crossing = Tile::CrossingConnections();
    const auto side = [](int value) { return static_cast<D>(value); };
    // One row per call: what to run, and the parameter name and value the exception must carry.
    // `call` only labels failures.
    struct Case {
        const char* call;
        std::function<void()> run;
        const char* param;
        long long value;
    };
    // Directions run from 0 to 3 and types from 0 to 4, so 4 and 5 are the first values past the
    // end. The mask 0x10 sets bit 4, one past the four side bits. The braced ConnectionSet starts
    // with a valid side to show that later elements are checked too.
    const std::vector<Case> cases{
        {"Opposite", [&] { (void)DirectionMethods::Opposite(side(4)); }, "direction", 4},
        {"Opposite", [&] { (void)DirectionMethods::Opposite(side(-1)); }, "direction", -1},
        {"CanRotate", [] { (void)TileTypeMethods::CanRotate(static_cast<T>(5)); }, "type", 5},
        {"HasSide", [&] { (void)crossing.HasSide(side(4)); }, "direction", 4},
        {"HasSide", [&] { (void)crossing.HasSide(side(-1)); }, "direction", -1},
        {"Exits", [&] { (void)crossing.Exits(side(4)); }, "inDirection", 4},
        {"Exits", [&] { (void)crossing.Exits(side(-3)); }, "inDirection", -3},
        {"HasConnection", [&] { (void)turn.HasConnection(side(7)); }, "direction", 7},
        {"GetConnections", [&] { (void)turn.GetConnections(side(-2)); }, "inDirection", -2},
        {"GetConnections of a list",
         [&] { (void)Tile::GetConnections(Tile::BridgeConnections(), side(5)); }, "inDirection", 5},
        {"ConnectionSet::Add", [&] { ConnectionSet().Add(side(4)); }, "direction", 4},
        {"ConnectionSet{...}",
         [&] {
             (void)ConnectionSet{D::Up, side(-1)};
         },
         "direction", -1},
        {"ConnectionSet::FromMask", [] { (void)ConnectionSet::FromMask(0x10); }, "mask", 16},
        {"TileCountMap::Set", [] { TileCountMap().Set(static_cast<T>(5), 1); }, "type", 5},
        {"TileCountMap{...}",
         [] {
             (void)TileCountMap{{static_cast<T>(-1), 1}};
         },
         "type", -1},
    };
    for (const Case& c : cases) {
        // All rows share the same assertions, so the trace is what tells which call failed.
        SCOPED_TRACE(std::string(c.call) + " of " + std::to_string(c.value));
        const auto e = CatchRange(c.run);
        EXPECT_EQ(e.ParamName(), c.param);
        EXPECT_EQ(e.ActualValue(), c.value);
    }
}

// Turning a side one quarter counter-clockwise: Right -> Up -> Left -> Down -> Right.
D TurnCounterClockwise(D d, int quarters) {
    for (int i = 0; i < quarters; ++i) {
        // Down is the remaining case and goes to Right. Two quarters from Up pass through Left and
        // end at Down, and zero quarters return the side unchanged.
        d = d == D::Right ? D::Up : d == D::Up ? D::Left : d == D::Left ? D::Down : D::Right;
    }
    return d;
}

TEST(TileConnections, EveryRotationIsTheUnturnedListTurned) {
    for (T type : {T::Turn, T::Pass, T::Fork, T::Crossing, T::Bridge}) {
        // The Tile is a temporary, but the reference stays usable because GetConnections returns a
        // list shared by all tiles of that type and rotation.
        const ConnectionList& base = Tile(type, R::Angle0).GetConnections();
        for (R rotation : TileTypeMethods::GetPossibleRotations(type)) {
            const Tile tile(type, rotation);
            for (D in : DirectionMethods::All()) {
                ConnectionSet expected;
                for (D out : Tile::GetConnections(base, in)) {
                    // Entry and exits must be turned by the same amount, and the rotation's
                    // numeric value is the number of quarters. An unturned Turn leads from Down to
                    // Right. After one quarter Down becomes Right and Right becomes Up, so Turn at
                    // Angle90 must lead from Right to Up.
                    expected.Add(TurnCounterClockwise(out, static_cast<int>(rotation)));
                }
                const D turnedIn = TurnCounterClockwise(in, static_cast<int>(rotation));
                EXPECT_EQ(tile.GetConnections(turnedIn), expected) << tile.ToString();
            }
        }
    }
}

TEST(TileConnections, ExitsFromAnEntrySide) {
    using Set = ConnectionSet;
    // The exits never include the entry side, and an entry side without track gives an empty set.
    // Bridge leads straight across from each side, Crossing joins all four sides, and Pass holds
    // two separate curves.
    const std::vector<std::tuple<T, R, D, Set>> cases{
        {T::Turn, R::Angle0, D::Up, Set{}},
        {T::Turn, R::Angle0, D::Down, Set{D::Right}},
        {T::Bridge, R::Angle0, D::Left, Set{D::Right}},
        {T::Bridge, R::Angle0, D::Up, Set{D::Down}},
        {T::Crossing, R::Angle0, D::Up, Set{D::Down, D::Left, D::Right}},
        {T::Fork, R::Angle0, D::Up, Set{}},
        {T::Fork, R::Angle0, D::Left, Set{D::Down, D::Right}},
        {T::Pass, R::Angle0, D::Up, Set{D::Left}},
        {T::Pass, R::Angle0, D::Right, Set{D::Down}},
        {T::Pass, R::Angle90, D::Left, Set{D::Down}},
    };
    for (const auto& [type, rotation, in, expected] : cases) {
        const Tile tile(type, rotation);
        EXPECT_EQ(tile.GetConnections(in), expected)
            << tile.ToString() << " from side " << static_cast<int>(in);
    }
    EXPECT_TRUE(Tile::NoConnections().Empty());
    EXPECT_EQ(Tile::Pass0Connections().Count(), 2);
    // Also fixes the order of the sets within the list, which a check by entry side could not see.
    EXPECT_EQ(Tile::Pass0Connections()[0], (Set{D::Up, D::Left}));
    EXPECT_EQ(Tile::Pass0Connections()[1], (Set{D::Down, D::Right}));
    // The shared lists serve every tile of their type and rotation.
    EXPECT_EQ(&Tile(T::Bridge, R::Angle0).GetConnections(), &Tile::BridgeConnections());
    // Angle90 is not among the possible rotations of Crossing, yet it has a list, the same one as
    // Angle0. Pass at Angle180 has none, as CombinationsWithoutAListFail shows.
    EXPECT_EQ(&Tile(T::Crossing, R::Angle90).GetConnections(), &Tile::CrossingConnections());
    EXPECT_EQ(&Tile(T::Fork, R::Angle270).GetConnections(), &Tile::Fork270Connections());
}

TEST(TileConnections, TrackOnTheUpSide) {
    // HasConnection asks only whether a side has track, not where it leads. Turn at Angle0 has
    // track on Down and Right, and Fork at Angle0 on every side but Up.
    EXPECT_FALSE(Tile(T::Turn, R::Angle0).HasConnection(D::Up));
    EXPECT_FALSE(Tile(T::Fork, R::Angle0).HasConnection(D::Up));
    for (T type : {T::Crossing, T::Bridge, T::Pass}) {
        for (R rotation : TileTypeMethods::GetPossibleRotations(type)) {
            // These three types have track on all four sides in each of their rotations, so
            // turning them cannot bare the Up side.
            EXPECT_TRUE(Tile(type, rotation).HasConnection(D::Up));
        }
    }
}

TEST(TileConnections, CombinationsWithoutAListFail) {
    for (const auto& [type, rotation] :
         std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {0, 4}, {2, -1}, {5, 0}, {-1, 0}}) {
        // Construction accepts each of these pairs; the failure comes only when the connection
        // list is looked up. The pairs cover Pass with two rotations it lacks, rotations outside 0
        // to 3 and types outside 0 to 4.
        const Tile tile(static_cast<T>(type), static_cast<R>(rotation));
        const auto e = CatchRange([&] { tile.GetConnections(); });
        // The parameter name is empty here, unlike in the direction queries above, because the
        // call takes no argument that could be named.
        EXPECT_EQ(e.ParamName(), "") << tile.ToString();
        EXPECT_THROW(tile.HasConnection(D::Up), ArgumentOutOfRange);
    }
}

TEST(ConnectionList, RejectsSetsSharingASide) {
    // Both sets contain Left. A side may belong to one set only, otherwise the exits from that
    // side would be ambiguous.
    EXPECT_THROW((ConnectionList{{D::Up, D::Left}, {D::Left, D::Down}}), std::invalid_argument);
    // Bridge has two sets, at indices 0 and 1, so 2 is the first index past the end.
    EXPECT_THROW(Tile::BridgeConnections()[2], std::out_of_range);
}

TEST(TileRotationSteps, StepThroughThePossibleRotations) {
    Tile turn(T::Turn, R::Angle0);
    std::vector<R> right;
    for (int i = 0; i < 4; ++i) {
        turn.RotateRight();
        right.push_back(turn.Rotation);
    }
    // Angles count counter-clockwise, so turning right steps down through the list and wraps from
    // Angle0 to Angle270. Four steps come back to the start.
    EXPECT_EQ(right, (std::vector{R::Angle270, R::Angle180, R::Angle90, R::Angle0}));
    turn.RotateLeft();
    EXPECT_EQ(turn.Rotation, R::Angle90);

    Tile pass(T::Pass, R::Angle0);
    // With only two rotations, stepping right from Angle0 wraps straight to Angle90, and the next
    // step returns to Angle0.
    pass.RotateRight();
    EXPECT_EQ(pass.Rotation, R::Angle90);
    pass.RotateRight();
    EXPECT_EQ(pass.Rotation, R::Angle0);

    Tile bridge(T::Bridge, R::Angle0);
    // The only possible rotation is Angle0, so a step in either direction leaves the tile as it
    // is.
    bridge.RotateRight();
    bridge.RotateLeft();
    EXPECT_EQ(bridge.Rotation, R::Angle0);

    // A rotation foreign to the type (only from altered data) steps back onto allowed ones.
    Tile odd(T::Pass, R::Angle180);
    // Angle180 is not among Pass's rotations, so there is no position in the list to step from.
    // The result must still be an allowed rotation, and here it is Angle90.
    odd.RotateRight();
    EXPECT_EQ(odd.Rotation, R::Angle90);
}

TEST(TileText, NamesTypeAndRotation) {
    EXPECT_EQ(Tile(T::Turn, R::Angle90).ToString(), "[Turn Angle90]");
    EXPECT_EQ(Tile(T::Fork, R::Angle270).ToString(), "[Fork Angle270]");
    // A type without a name is printed as its number and does not throw, so failure messages can
    // describe such tiles too.
    EXPECT_EQ(Tile(static_cast<T>(5), R::Angle0).ToString(), "[5 Angle0]");
}

}  // namespace
}  // namespace nt
