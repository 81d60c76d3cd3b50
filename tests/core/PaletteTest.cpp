// The palettes: the standard one is the level colours and their desaturation unchanged; the
// colour-blind-safe one keeps every pair of colours that carries meaning apart under
// simulated colour blindness, in hue and, for a state and its washed-out opposite, in lightness.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "levels/LevelColors.h"
#include "levels/Palette.h"

namespace nt {
namespace {

using Linear = std::array<double, 3>;

double ToLinear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// What an eye of each kind sees, as linear RGB: Machado, Oliveira and Fernandes (2009), full
// severity, applied to linear sRGB.
struct Vision {
    const char* name;
    std::array<Linear, 3> matrix;
};
constexpr std::array<Vision, 4> Visions{{
    {"typical", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

Linear Seen(const Vision& vision, Color color) {
    const Linear in{ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    Linear out{};
    for (std::size_t i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < 3; ++j)
            sum += vision.matrix[i][j] * in[j];
        out[i] = std::clamp(sum, 0.0, 1.0);
    }
    return out;
}

double RelativeLuminance(const Linear& c) {
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

// WCAG contrast ratio of two colours.
double Contrast(const Linear& a, const Linear& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// CIE 1976 colour difference in CIELAB (D65).
double DeltaE(const Linear& a, const Linear& b) {
    const auto lab = [](const Linear& c) {
        const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
        const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
        const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
        const auto f = [](double t) {
            return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
        };
        return std::array<double, 3>{116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)),
                                     200.0 * (f(y) - f(z))};
    };
    const auto p = lab(a);
    const auto q = lab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct ColorPair {
    std::string name;
    Color first;
    Color second;
    // True for a state and its opposite (fits and does not fit, met and not met), which must
    // also differ in lightness.
    bool states;
};

constexpr Palette Safe = Palette::ColorBlindSafe;

std::vector<ColorPair> MeaningfulPairs() {
    using C = ColorBlindSafeColors;
    const Color hint{C::HintIncorrectColor.r, C::HintIncorrectColor.g, C::HintIncorrectColor.b};
    std::vector<ColorPair> pairs;
    const std::array<std::pair<const char*, int>, 3> bands{
        {{"easy", 0}, {"medium", 16}, {"hard", 32}}};
    for (const auto& [band, level] : bands) {
        const Color colour = PaletteMethods::LevelColor(Safe, level);
        const Color washed = PaletteMethods::Washed(Safe, colour, 0.0f);
        pairs.push_back({std::string(band) + " fits or met / washed", colour, washed, true});
        pairs.push_back({std::string(band) + " / hint", colour, hint, false});
        pairs.push_back({std::string(band) + " washed / hint", washed, hint, false});
        pairs.push_back(
            {std::string(band) + " / forbidden sign", colour, C::ForbiddenColor, false});
    }
    pairs.push_back({"forbidden sign met / not met", C::ForbiddenColor,
                     PaletteMethods::Washed(Safe, C::ForbiddenColor, 0.0f), true});
    pairs.push_back({"easy / medium", C::ColorEasy, C::ColorMedium, false});
    pairs.push_back({"easy / hard", C::ColorEasy, C::ColorHard, false});
    pairs.push_back({"medium / hard", C::ColorMedium, C::ColorHard, false});
    return pairs;
}

// Clearly different at a glance; about five times a just noticeable difference.
constexpr double MinimumDeltaE = 15.0;
// A state and its washed-out opposite differ in lightness by at least this ratio.
constexpr double MinimumStateContrast = 2.0;

TEST(Palette, ColourBlindSafePairsStayApartForEveryKindOfVision) {
    for (const ColorPair& pair : MeaningfulPairs()) {
        for (const Vision& vision : Visions) {
            const Linear a = Seen(vision, pair.first);
            const Linear b = Seen(vision, pair.second);
            EXPECT_GE(DeltaE(a, b), MinimumDeltaE) << pair.name << " under " << vision.name;
            if (pair.states) {
                EXPECT_GE(Contrast(a, b), MinimumStateContrast)
                    << pair.name << " under " << vision.name;
            }
        }
    }
}

TEST(Palette, StandardIsTheLevelColoursAndTheirDesaturation) {
    for (int level = -1; level <= 48; ++level)
        EXPECT_EQ(PaletteMethods::LevelColor(Palette::Standard, level),
                  LevelColorProvider::GetLevelColor(level))
            << level;
    const Color red{1.0f, 0.0f, 0.0f, 0.5f};
    for (const float factor : {0.0f, 0.7f, 0.85f, 1.0f})
        EXPECT_EQ(PaletteMethods::Washed(Palette::Standard, red, factor),
                  ColorMethods::Desaturated(red, factor));
}

TEST(Palette, ColourBlindSafeBandsFollowTheStandardOnes) {
    using C = ColorBlindSafeColors;
    const std::array<std::pair<int, Color>, 6> cases{{{-1, C::ColorEasy},
                                                      {15, C::ColorEasy},
                                                      {16, C::ColorMedium},
                                                      {31, C::ColorMedium},
                                                      {32, C::ColorHard},
                                                      {48, C::ColorHard}}};
    for (const auto& [level, colour] : cases)
        EXPECT_EQ(PaletteMethods::LevelColor(Safe, level), colour) << level;
    // Washing out ignores the standard factor and keeps a darker, opaque grey.
    const Color washed = PaletteMethods::Washed(Safe, C::ColorEasy, 0.2f);
    EXPECT_FLOAT_EQ(washed.r, washed.g);
    EXPECT_FLOAT_EQ(washed.g, washed.b);
    EXPECT_FLOAT_EQ(washed.a, 1.0f);
    EXPECT_LT(washed.g, ColorMethods::Desaturated(C::ColorEasy, 1.0f).g);
}

TEST(Palette, NamesRoundTripAndNothingElseReads) {
    for (const Palette palette : {Palette::Standard, Palette::ColorBlindSafe})
        EXPECT_EQ(PaletteMethods::FromName(PaletteMethods::Name(palette)), palette);
    for (const char* other : {"", "Standard", "colorblindsafe", "1", "standard "})
        EXPECT_EQ(PaletteMethods::FromName(other), std::nullopt) << '"' << other << '"';
}

}  // namespace
}  // namespace nt
