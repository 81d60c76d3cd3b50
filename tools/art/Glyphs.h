#pragma once
// White glyphs on transparent: constraint signs, buttons and the label panel.

#include "tools/art/Shape.h"

namespace nt::art {

// Side of a button glyph's design square, equal to the saved pictures' pixel size.
inline constexpr float GlyphSize = 128.0f;

// A bold arrow pointing right in a 128 x 64 design rectangle.
Shape ArrowGlyph();
// A circle with a diagonal bar in the 128 square, thin enough to show an arrow beneath it.
Shape ForbiddenGlyph();
// A rounded rectangle filling a 64 square.
Shape PanelGlyph();

// A triangle pointing left (previous level).
Shape PreviousGlyph();
// A triangle pointing right (next level).
Shape NextGlyph();
// Two beamed notes.
Shape MusicGlyph();
// A speaker with two sound waves.
Shape SoundGlyph();
// A light bulb with rays.
Shape HintGlyph();
// A five-pointed star.
Shape RateGlyph();
// An upright cross (x) for closing.
Shape CloseGlyph();
// The board cursor, drawn over a whole cell in a 256 square: a bracket at each corner.
Shape CursorGlyph();
// The board cursor while it carries a tile: a closed frame, told from the brackets by shape.
Shape CarryGlyph();
// The glyph struck through from top left to bottom right, with a clear gap around the stroke.
Shape StruckThrough(Shape glyph);

}  // namespace nt::art
