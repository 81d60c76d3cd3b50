#pragma once
// White glyphs of the undo, redo, restart and help buttons and of the level grid's badges.

#include "tools/art/Shape.h"

namespace nt::art {

// A hooked arrow that points left and bends down on the right (take back the last move).
Shape UndoGlyph();
// The undo arrow mirrored (make it again).
Shape RedoGlyph();
// An arrow running clockwise nearly round a circle (deal the level again).
Shape RestartGlyph();
// A question mark.
Shape HelpGlyph();
// A padlock (a level not yet unlocked).
Shape LockGlyph();
// A tick (a level solved).
Shape CheckGlyph();
// A five-pointed star (a star won by a solve).
Shape StarGlyph();
// The outline of a rounded square, drawn around the cell of the level being played.
Shape CellRingGlyph();
// A disc filling the square: the corners of a card's panel of any shape.
Shape DiscGlyph();

// The marks round an animal on the rim while a track is traced, each a circle over a 256-unit
// square: a bold ring round the traced animal (or a rule's From animals), a thin ring round one
// its track joins, a dotted ring round a rule's animal the track does not join.
Shape TraceOriginGlyph();
Shape TraceJoinedGlyph();
Shape TraceApartGlyph();

// A stroke along a circle from `from` to `to` (radians, clockwise on screen from the +x axis)
// with an arrowhead at its end, and at its start too when `bothEnds`.
Shape CurvedArrow(Vec2 centre, float radius, float from, float to, float halfWidth, bool bothEnds);

}  // namespace nt::art
