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
// key them by address, and two tiles of equal type and rotation are different tiles. The
// constructor stores both values unchanged; whether the rotation suits the type is checked where
// stored data is read (Board::CheckTiles), not here.
class Tile {
  public:
    TileType Type;
    TileRotation Rotation;

    Tile(TileType type, TileRotation rotation) : Type(type), Rotation(rotation) {}

    // What the tile joins. GetConnections() is the shared list of its type and rotation and
    // throws ArgumentOutOfRange (no parameter name) for a combination that has none. The
    // forms with an entry side give the other sides of the first set holding it, or an empty
    // set equal to NoConnections(); HasConnection says whether any set holds the side. A side
    // outside 0..3 raises ArgumentOutOfRange naming the parameter.
    const ConnectionList& GetConnections() const;
    static ConnectionSet GetConnections(const ConnectionList& allConnections,
                                        Direction inDirection);
    ConnectionSet GetConnections(Direction inDirection) const;
    bool HasConnection(Direction direction) const;

    // The rotation steps of a tap: RotateRight goes one step back through the type's possible
    // rotations (clockwise on screen), RotateLeft one step on.
    bool CanRotate() const;
    void RotateRight();
    void RotateLeft();
    // "[Type Rotation]", e.g. "[Fork Angle270]"; values outside the enumerations print as
    // numbers, so the text never fails.
    std::string ToString() const;

    // The list GetConnections() chooses for a type and rotation; the solver reads it without
    // making a tile.
    static const ConnectionList& ConnectionsFor(TileType type, TileRotation rotation);

    // The fixed connection lists, one per type and rotation, each the Angle0 list turned
    // counter-clockwise by the rotation: a Turn joins two adjacent sides, a Pass carries two
    // such tracks in opposite corners, a Fork joins three sides, a Crossing all four, a Bridge
    // two straight tracks that never meet. CrossingConnections also stands in for an empty
    // cell that may still carry any track.
    static const ConnectionList& Turn0Connections();
    static const ConnectionList& Turn90Connections();
    static const ConnectionList& Turn180Connections();
    static const ConnectionList& Turn270Connections();
    static const ConnectionList& Pass0Connections();
    static const ConnectionList& Pass90Connections();
    static const ConnectionList& Fork0Connections();
    static const ConnectionList& Fork90Connections();
    static const ConnectionList& Fork180Connections();
    static const ConnectionList& Fork270Connections();
    static const ConnectionList& CrossingConnections();
    static const ConnectionList& BridgeConnections();
    static const ConnectionSet& NoConnections();

  private:
    // Where Rotation stands among the type's possible rotations; 0 when it is not among them.
    std::size_t RotationIndex() const;
};

// A tile owned by a grid; identity is the address of the pointee.
using TilePtr = std::shared_ptr<Tile>;

// A 3 x 3 grid indexed grid[row][column]; row 0 is the bottom row, column 0 the left one.
// An empty cell is nullptr.
using TileGrid = std::array<std::array<TilePtr, 3>, 3>;

}  // namespace nt
