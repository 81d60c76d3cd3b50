#pragma once
// A tile: a tile type laid at a rotation, with the fixed connection lists of every type and
// rotation and the rotation steps of a tap.

#include <array>
#include <memory>
#include <string>

#include "model/Connections.h"
#include "model/Direction.h"
#include "model/TileRotation.h"
#include "model/TileType.h"

namespace nt {

// One of the nine pieces on the board. Tiles have identity: the board and the view find and
// key them by address, and two tiles of equal type and rotation are different tiles.
class Tile {
  public:
    // The kind of track; fixed for the tile's life.
    TileType Type;
    // The current orientation.
    TileRotation Rotation;

    // Stores both values unchanged; whether the rotation suits the type is not checked.
    Tile(TileType type, TileRotation rotation) : Type(type), Rotation(rotation) {}

    // The shared connection list of this tile's type and rotation. Throws
    // ArgumentOutOfRange (no parameter name) for a combination that has none.
    const ConnectionList& GetConnections() const;
    // The other sides of the first set of `allConnections` holding `inDirection`, or an
    // empty set (equal to NoConnections()) when none does.
    static ConnectionSet GetConnections(const ConnectionList& allConnections,
                                        Direction inDirection);
    // The sides reachable from `inDirection` inside this tile.
    ConnectionSet GetConnections(Direction inDirection) const;
    // True when the tile has track reaching side `direction`.
    bool HasConnection(Direction direction) const;
    // True when the tile's type has more than one possible rotation.
    bool CanRotate() const;
    // One step clockwise through the type's possible rotations (a tap).
    void RotateRight();
    // One step counter-clockwise through the type's possible rotations.
    void RotateLeft();
    // "[Type Rotation]", e.g. "[Fork Angle270]".
    std::string ToString() const;

    // The shared list for a type and rotation, as GetConnections() chooses it.
    static const ConnectionList& ConnectionsFor(TileType type, TileRotation rotation);

    // Turn at Angle0: {Down, Right}.
    static const ConnectionList& Turn0Connections();
    // Turn at Angle90: {Up, Right}.
    static const ConnectionList& Turn90Connections();
    // Turn at Angle180: {Up, Left}.
    static const ConnectionList& Turn180Connections();
    // Turn at Angle270: {Left, Down}.
    static const ConnectionList& Turn270Connections();
    // Pass at Angle0: {Up, Left}; {Down, Right}.
    static const ConnectionList& Pass0Connections();
    // Pass at Angle90: {Up, Right}; {Down, Left}.
    static const ConnectionList& Pass90Connections();
    // Fork at Angle0: {Left, Down, Right}.
    static const ConnectionList& Fork0Connections();
    // Fork at Angle90: {Down, Right, Up}.
    static const ConnectionList& Fork90Connections();
    // Fork at Angle180: {Right, Up, Left}.
    static const ConnectionList& Fork180Connections();
    // Fork at Angle270: {Up, Left, Down}.
    static const ConnectionList& Fork270Connections();
    // Crossing: all four sides in one set; also stands in for an empty cell that may still
    // carry any track.
    static const ConnectionList& CrossingConnections();
    // Bridge: {Up, Down}; {Left, Right}, two tracks that never meet.
    static const ConnectionList& BridgeConnections();
    // The shared empty connection set.
    static const ConnectionSet& NoConnections();

  private:
    // Index of Rotation within the type's possible rotations; 0 when it is not among them.
    std::size_t RotationIndex() const;
};

// A tile owned by a grid; identity is the address of the pointee.
using TilePtr = std::shared_ptr<Tile>;

// A 3 x 3 grid indexed grid[row][column]; row 0 is the bottom row, column 0 the left one.
// An empty cell is nullptr.
using TileGrid = std::array<std::array<TilePtr, 3>, 3>;

}  // namespace nt
