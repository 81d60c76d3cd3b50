#pragma once
// The five board tiles, drawn at rotation 0 in white and greys so the game can tint them.

#include "tools/art/Canvas.h"

namespace nt::art {

// Which track a tile carries; the same order as the game's tile types.
enum class TileKind { Turn, Pass, Fork, Crossing, Bridge };

// Side of a tile picture in design units (and in pixels of the saved tiles).
inline constexpr float TileSize = 256.0f;
// Half the width of the white track where it leaves a side; equal on every tile so that
// neighbours line up.
inline constexpr float TrackHalfWidth = 24.0f;

// The middle line of one track of a tile at rotation 0, the `track`-th connection set of the
// game's list for that type (a pass's and a bridge's two; 0 for the others), inside the tile
// square: what lights when a traced path runs along that track.
Shape TrackLine(TileKind kind, int track);

// Paints one tile into the square 0..TileSize of the painter's design space.
void DrawTile(const Painter& painter, TileKind kind);

}  // namespace nt::art
