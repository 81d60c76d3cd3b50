/*
 * Maps a palette to its stored name, level colours and washed-out look. The standard palette hands
 * colour work on to LevelColorProvider and ColorMethods, while the colour-blind-safe one uses its
 * own constants. No state is kept, so each answer depends on the arguments alone.
 */
#include "levels/Palette.h"

#include "levels/LevelColors.h"

namespace nt {

namespace {

constexpr std::string_view StandardName = "standard";
constexpr std::string_view ColorBlindSafeName = "colorBlindSafe";

}  // namespace

std::string_view PaletteMethods::Name(Palette palette) {
    // A value that is neither enumerator gets the standard name, just as it gets the standard
    // colours below.
    return palette == Palette::ColorBlindSafe ? ColorBlindSafeName : StandardName;
}

std::optional<Palette> PaletteMethods::FromName(std::string_view name) {
    if (name == StandardName)
        return Palette::Standard;
    if (name == ColorBlindSafeName)
        return Palette::ColorBlindSafe;
    return std::nullopt;
}

Color PaletteMethods::LevelColor(Palette palette, int level) {
    if (palette != Palette::ColorBlindSafe)
        return LevelColorProvider::GetLevelColor(level);
    // The same bands as the standard colours.
    if (level <= 15)
        return ColorBlindSafeColors::ColorEasy;
    if (level <= 31)
        return ColorBlindSafeColors::ColorMedium;
    return ColorBlindSafeColors::ColorHard;
}

Color PaletteMethods::Washed(Palette palette, Color color, float standardFactor) {
    if (palette != Palette::ColorBlindSafe)
        return ColorMethods::Desaturated(color, standardFactor);
    // Factor 1 sets every channel to the luminance, so the hue is gone before the scaling;
    // standardFactor plays no part here. White becomes grey 1.0 and then 0.6 per channel.
    const Color grey = ColorMethods::Desaturated(color, 1.0f);
    const float lightness = ColorBlindSafeColors::WashedLightness;
    return Color{grey.r * lightness, grey.g * lightness, grey.b * lightness, 1.0f};
}

}  // namespace nt
