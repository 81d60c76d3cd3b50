#pragma once
// The difficulty colour of each level and the washed-out variant of a colour.

#include "base/Color.h"

namespace nt {

// The difficulty colours, chosen by level index in runs of sixteen: green for 0..15, amber for
// 16..31, violet from 32 on. Indices below 0 count as easy, so nothing can read past the table.
class LevelColorProvider {
  public:
    static constexpr Color ColorEasy = Color::FromBytes(136, 212, 76, 255);
    static constexpr Color ColorMedium = Color::FromBytes(251, 203, 74, 255);
    static constexpr Color ColorHard = Color::FromBytes(176, 141, 213, 255);

    static Color GetLevelColor(int level);
};

// Desaturated moves r, g, b towards their BT.709 luminance by `factor` (0 keeps, 1 is grey; not
// clamped) and makes the colour opaque: how an invalid tile and an unmet constraint look.
class ColorMethods {
  public:
    static Color Desaturated(Color color, float factor);
};

}  // namespace nt
