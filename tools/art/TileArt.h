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

// Paints one tile into the square 0..TileSize of the painter's design space.
void DrawTile(const Painter& painter, TileKind kind);

}  // namespace nt::art
