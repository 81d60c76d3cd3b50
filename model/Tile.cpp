/*
 * Answers which sides of a cell a tile joins, and steps its rotation. ConnectionsFor maps a type
 * and rotation to one of the constant lists below, and the queries for exits and sides read that
 * list. The rotate methods move Rotation through the array TileTypeMethods gives for the type. No
 * result is cached, so a changed Rotation shows in the next query.
 */
#include "model/Tile.h"

#include <algorithm>

#include "base/ArgumentOutOfRange.h"

namespace nt {

namespace {

using D = Direction;

// Each inner brace is one set of sides joined together. A quarter turn takes Down to Right, Right
// to Up, Up to Left and Left to Down, so {Down, Right} here becomes {Right, Up} in kTurn90.
constexpr ConnectionList kTurn0{{D::Down, D::Right}};
constexpr ConnectionList kTurn90{{D::Up, D::Right}};
constexpr ConnectionList kTurn180{{D::Up, D::Left}};
constexpr ConnectionList kTurn270{{D::Left, D::Down}};
// Two sets keep the tracks apart: entering by Up leads to Left, not to Down or Right. A half turn
// only swaps the two sets, so two lists cover the type.
constexpr ConnectionList kPass0{{D::Up, D::Left}, {D::Down, D::Right}};
constexpr ConnectionList kPass90{{D::Up, D::Right}, {D::Down, D::Left}};
constexpr ConnectionList kFork0{{D::Left, D::Down, D::Right}};
constexpr ConnectionList kFork90{{D::Down, D::Right, D::Up}};
constexpr ConnectionList kFork180{{D::Right, D::Up, D::Left}};
constexpr ConnectionList kFork270{{D::Up, D::Left, D::Down}};
constexpr ConnectionList kCrossing{{D::Up, D::Down, D::Left, D::Right}};
// The sides are those of kCrossing, but split: entering by Up leads to Down alone, where a
// crossing leads to Down, Left and Right.
constexpr ConnectionList kBridge{{D::Up, D::Down}, {D::Left, D::Right}};
constexpr ConnectionSet kNoConnections{};

}  // namespace

const ConnectionList& Tile::Turn0Connections() {
    return kTurn0;
}
const ConnectionList& Tile::Turn90Connections() {
    return kTurn90;
}
const ConnectionList& Tile::Turn180Connections() {
    return kTurn180;
}
const ConnectionList& Tile::Turn270Connections() {
    return kTurn270;
}
const ConnectionList& Tile::Pass0Connections() {
    return kPass0;
}
const ConnectionList& Tile::Pass90Connections() {
    return kPass90;
}
const ConnectionList& Tile::Fork0Connections() {
    return kFork0;
}
const ConnectionList& Tile::Fork90Connections() {
    return kFork90;
}
const ConnectionList& Tile::Fork180Connections() {
    return kFork180;
}
const ConnectionList& Tile::Fork270Connections() {
    return kFork270;
}
const ConnectionList& Tile::CrossingConnections() {
    return kCrossing;
}
const ConnectionList& Tile::BridgeConnections() {
    return kBridge;
}
const ConnectionSet& Tile::NoConnections() {
    return kNoConnections;
}

const ConnectionList& Tile::ConnectionsFor(TileType type, TileRotation rotation) {
    // The rotation's value is the index, so the entries must follow the order of TileRotation:
    // Angle180 is 2 and picks kTurn180.
    static constexpr std::array<const ConnectionList*, 4> turns{&kTurn0, &kTurn90, &kTurn180,
                                                                &kTurn270};
    static constexpr std::array<const ConnectionList*, 4> forks{&kFork0, &kFork90, &kFork180,
                                                                &kFork270};
    const auto r = static_cast<std::int32_t>(rotation);
    switch (type) {
        case TileType::Turn:
            if (r >= 0 && r <= 3)
                return *turns[static_cast<std::size_t>(r)];
            break;
        case TileType::Fork:
            if (r >= 0 && r <= 3)
                return *forks[static_cast<std::size_t>(r)];
            break;
        case TileType::Pass:
            if (rotation == TileRotation::Angle0)
                return kPass0;
            if (rotation == TileRotation::Angle90)
                return kPass90;
            break;
        // Crossing and Bridge ignore the rotation, so even a value outside the enumeration gets
        // their list.
        case TileType::Crossing:
            return kCrossing;
        case TileType::Bridge:
            return kBridge;
        default:
            throw ArgumentOutOfRange(static_cast<std::int32_t>(type));
    }
    // Reached when the type is known but the rotation has no list, such as a Pass at Angle180, so
    // the rotation is the value reported; the default case reports the type.
    throw ArgumentOutOfRange(r);
}

const ConnectionList& Tile::GetConnections() const {
    return ConnectionsFor(Type, Rotation);
}

ConnectionSet Tile::GetConnections(const ConnectionList& allConnections, Direction inDirection) {
    return allConnections.Exits(inDirection);
}

ConnectionSet Tile::GetConnections(Direction inDirection) const {
    return GetConnections(GetConnections(), inDirection);
}

bool Tile::HasConnection(Direction direction) const {
    return GetConnections().HasSide(direction);
}

bool Tile::CanRotate() const {
    return TileTypeMethods::CanRotate(Type);
}

std::size_t Tile::RotationIndex() const {
    const auto& rotations = TileTypeMethods::GetPossibleRotations(Type);
    const auto found = std::find(rotations.begin(), rotations.end(), Rotation);
    // A rotation foreign to the type only comes from altered stored data; stepping from the
    // first allowed rotation puts such a tile back on an allowed one.
    return found == rotations.end() ? 0 : static_cast<std::size_t>(found - rotations.begin());
}

void Tile::RotateRight() {
    const auto& rotations = TileTypeMethods::GetPossibleRotations(Type);
    const std::size_t i = RotationIndex();
    // The step back wraps from the first entry to the last: a Turn at Angle0 goes to Angle270.
    // With a single allowed rotation, back() is that same entry and nothing changes.
    Rotation = i == 0 ? rotations.back() : rotations[i - 1];
}

void Tile::RotateLeft() {
    const auto& rotations = TileTypeMethods::GetPossibleRotations(Type);
    // The modulo wraps the last entry to the first: a Pass at Angle90 has index 1, and (1 + 1) % 2
    // gives Angle0.
    Rotation = rotations[(RotationIndex() + 1) % rotations.size()];
}

std::string Tile::ToString() const {
    // Debug text must not throw, so values outside the enumerations print as numbers.
    const auto type = static_cast<std::int32_t>(Type);
    const auto rotation = static_cast<std::int32_t>(Rotation);
    std::string text = "[";
    // The range test must come before Name, which throws outside 0..4; type 7 at Angle90 prints as
    // "[7 Angle90]".
    text +=
        type >= 0 && type <= 4 ? std::string(TileTypeMethods::Name(Type)) : std::to_string(type);
    text += ' ';
    text += rotation >= 0 && rotation <= 3 ? std::string(RotationMethods::Name(Rotation))
                                           : std::to_string(rotation);
    text += ']';
    return text;
}

}  // namespace nt
