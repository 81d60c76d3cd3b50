#pragma once
// White glyphs on transparent: constraint signs, buttons and the label panel.

#include <span>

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
// A gear (the settings button).
Shape SettingsGlyph();
// Four corners pointing out to the screen's edges (the fullscreen switch).
Shape FullscreenGlyph();
// A painter's palette with three dabs of paint (the colour switch).
Shape PaletteGlyph();
// Reduce motion: a ball flying right, three speed lines trailing behind it.
Shape MotionGlyph();

// Side of a tile cue's design square, equal to a tile picture's.
inline constexpr float TileCueSize = 256.0f;
// Over a tile that fits: a round stud in each corner, clear of the track.
Shape TileFitsCue();
// Over a tile the hint marks: a bold cross in each corner, clear of the track.
Shape TileHintCue();
// Beside a rule that holds: a disc with a tick cut out of it, in the 128 square.
Shape RuleMetCue();
// Beside a rule that does not hold: an empty ring, in the 128 square.
Shape RuleNotMetCue();

// The glyph struck through from top left to bottom right, with a clear gap around the stroke.
Shape StruckThrough(Shape glyph);

// The glyph of each button of the command table (view/commands/Commands.h), under the name of
// its picture there; a switch's picture when off is its glyph struck through. A new button's
// glyph goes here, beside its drawing in this file.
struct CommandGlyph {
    const char* picture;
    Shape (*shape)();
};
std::span<const CommandGlyph> CommandGlyphs();

}  // namespace nt::art
