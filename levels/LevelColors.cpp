#include "levels/LevelColors.h"

namespace nt {

Color LevelColorProvider::GetLevelColor(int level) {
    if (level <= 15)
        return ColorEasy;
    if (level <= 31)
        return ColorMedium;
    return ColorHard;
}

Color ColorMethods::Desaturated(Color color, float factor) {
    // Summed green first, then red, then blue, so results match to the last bit.
    const float luminance = 0.7152f * color.g + 0.2126f * color.r + 0.0722f * color.b;
    return Color{color.r + (luminance - color.r) * factor, color.g + (luminance - color.g) * factor,
                 color.b + (luminance - color.b) * factor, 1.0f};
}

}  // namespace nt
