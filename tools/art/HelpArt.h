#pragma once
// The pictures of the how-to-play card: the game's own tiles, glyphs and animals, tinted as the
// game shows them, on transparent.

#include <optional>
#include <string>

#include "tools/art/Canvas.h"

namespace nt::art {

// Width and height of every help picture, so that the card lays them out alike.
inline constexpr int HelpPictureWidth = 256;
inline constexpr int HelpPictureHeight = 160;

// Two tiles under an arrow that runs both ways.
Canvas HelpSwapPicture();
// A tile inside a clockwise arrow.
Canvas HelpTurnPicture();
// Two rules as the board's caption shows them: animals joined by an arrow in the level's
// colour, and animals kept apart by a struck arrow. Nothing if the emoji font fails.
std::optional<Canvas> HelpRulesPicture(const std::string& emojiFont);
// The hint's bulb beside a row of tiles, one of them marked.
Canvas HelpHintPicture();

}  // namespace nt::art
