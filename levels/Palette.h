#pragma once
// The sets of colours the player chooses between: the standard one, and one whose colours stay
// apart for eyes that do not tell red from green (or blue from yellow).

#include <optional>
#include <string_view>

#include "base/Color.h"

namespace nt {

// Which colours the board, the rules and the level number are drawn in.
enum class Palette { Standard = 0, ColorBlindSafe = 1 };

// The colour-blind-safe colours: the sky blue, orange and reddish purple of Okabe and Ito's
// colour-universal set for the three difficulties, its vermilion for the forbidden sign and a
// near-white hint. A tile that does not fit and a rule that does not hold lose their hue and
// most of their lightness as well, so the two states differ in lightness under every kind of
// colour blindness, not only in hue. tests/core/PaletteTest.cpp checks the pairs that carry
// meaning under simulated protanopia, deuteranopia and tritanopia.
class ColorBlindSafeColors {
  public:
    static constexpr Color ColorEasy = Color::FromBytes(86, 180, 233);
    static constexpr Color ColorMedium = Color::FromBytes(230, 159, 0);
    static constexpr Color ColorHard = Color::FromBytes(204, 121, 167);
    static constexpr Color ForbiddenColor = Color::FromBytes(213, 94, 0);
    // See-through like the standard hint, because hiding a hint restores only the alpha.
    static constexpr Color HintIncorrectColor{0.94f, 0.94f, 0.94f, 0.6f};
    // Share of its grey's lightness a washed-out colour keeps.
    static constexpr float WashedLightness = 0.6f;
};

// Names, level colours and washing out per palette.
class PaletteMethods {
  public:
    // The name kept in the preferences: "standard" or "colorBlindSafe".
    static std::string_view Name(Palette palette);
    // The palette of a stored name; none for any other text.
    static std::optional<Palette> FromName(std::string_view name);

    // The difficulty colour of level index `level`: LevelColorProvider's for the standard
    // palette, the same three bands for the other.
    static Color LevelColor(Palette palette, int level);
    // How a tile that does not fit, or a rule that does not hold, shows `color`: the standard
    // palette desaturates it by `standardFactor`; the colour-blind-safe one turns it into a
    // darker grey. Opaque.
    static Color Washed(Palette palette, Color color, float standardFactor);
};

}  // namespace nt
