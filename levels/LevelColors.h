#pragma once
// The difficulty colour of each level and the washed-out variant of a colour.

#include "base/Color.h"

namespace nt {

// The three level colours and the choice by level index.
class LevelColorProvider {
  public:
    // Levels 0..15: green.
    static constexpr Color ColorEasy = Color::FromBytes(136, 212, 76, 255);
    // Levels 16..31: amber.
    static constexpr Color ColorMedium = Color::FromBytes(251, 203, 74, 255);
    // Levels 32 and above: violet.
    static constexpr Color ColorHard = Color::FromBytes(176, 141, 213, 255);

    // The colour of level index `level`; negative indices are easy, 32 and above hard.
    static Color GetLevelColor(int level);
};

// Colour helpers.
class ColorMethods {
  public:
    // Moves r, g, b towards their BT.709 luminance by `factor` (0 keeps, 1 is grey, not
    // clamped); the result is opaque.
    static Color Desaturated(Color color, float factor);
};

}  // namespace nt
