// The second cues survive grayscale: on frames of the real game, made gray by keeping each
// pixel's luminance, the studs of a fitting tile, the crosses of a tile the hint marks and
// the badge of a rule that holds and the ring of one that does not stand out from what surrounds
// them by at least 3 : 1 (WCAG contrast), in both palettes, on a green and on a violet level.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/e2e/GameFixture.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

double ToLinear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int ToChannel(double linear) {
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::clamp(static_cast<int>(std::lround(c * 255.0)), 0, 255);
}

// The frame in grays of the same relative luminance, so contrast is measured on what a
// player who sees no hue at all sees.
RgbaImage Grayscale(const RgbaImage& frame) {
    RgbaImage gray = frame;
    for (std::size_t i = 0; i + 3 < gray.pixels.size(); i += 4) {
        const double y = 0.2126 * ToLinear(frame.pixels[i]) +
                         0.7152 * ToLinear(frame.pixels[i + 1]) +
                         0.0722 * ToLinear(frame.pixels[i + 2]);
        const auto g = static_cast<std::uint8_t>(ToChannel(y));
        gray.pixels[i] = gray.pixels[i + 1] = gray.pixels[i + 2] = g;
    }
    return gray;
}

// A cue as drawn: its picture, its centre in window points and its side.
struct DrawnCue {
    const RgbaImage* art;
    Vector2 centre;
    float side;
};

// The contrast of a cue against its surroundings: the mean luminance of the pixels where its
// picture is solid, against that of the pixels from 2 to 6 pixels beyond its marks.
struct Contrast {
    double cue = 0.0;
    double around = 0.0;
    double Ratio() const { return (std::max(cue, around) + 0.05) / (std::min(cue, around) + 0.05); }
};

Contrast Measure(const RgbaImage& gray, const DrawnCue& drawn) {
    constexpr int Near = 2;
    constexpr int Far = 6;
    const float left = drawn.centre.x - 0.5f * drawn.side;
    const float top = drawn.centre.y - 0.5f * drawn.side;
    // The picture's opacity under a window pixel (nearest sample), 0 outside it.
    const auto alpha = [&](int x, int y) {
        const float u = (static_cast<float>(x) + 0.5f - left) / drawn.side;
        const float v = (static_cast<float>(y) + 0.5f - top) / drawn.side;
        if (u < 0.0f || v < 0.0f || u >= 1.0f || v >= 1.0f)
            return 0;
        const int ax = std::min(static_cast<int>(u * static_cast<float>(drawn.art->width)),
                                drawn.art->width - 1);
        const int ay = std::min(static_cast<int>(v * static_cast<float>(drawn.art->height)),
                                drawn.art->height - 1);
        return static_cast<int>(drawn.art->At(ax, ay)[3]);
    };
    const int x0 = static_cast<int>(std::floor(left)) - Far;
    const int y0 = static_cast<int>(std::floor(top)) - Far;
    const int n = static_cast<int>(std::ceil(drawn.side)) + 2 * Far;
    double cueSum = 0.0;
    double aroundSum = 0.0;
    int cueCount = 0;
    int aroundCount = 0;
    for (int y = y0; y < y0 + n; ++y) {
        for (int x = x0; x < x0 + n; ++x) {
            if (x < 0 || y < 0 || x >= gray.width || y >= gray.height)
                continue;
            const double luminance = ToLinear(gray.At(x, y)[0]);
            const int a = alpha(x, y);
            if (a >= 230) {
                cueSum += luminance;
                ++cueCount;
                continue;
            }
            if (a > 0)
                continue;
            int nearest = Far + 1;
            for (int dy = -Far; dy <= Far; ++dy) {
                for (int dx = -Far; dx <= Far; ++dx) {
                    if (alpha(x + dx, y + dy) >= 128)
                        nearest = std::min(nearest, std::max(std::abs(dx), std::abs(dy)));
                }
            }
            if (nearest >= Near && nearest <= Far) {
                aroundSum += luminance;
                ++aroundCount;
            }
        }
    }
    Contrast contrast;
    contrast.cue = cueCount > 0 ? cueSum / cueCount : 0.0;
    contrast.around = aroundCount > 0 ? aroundSum / aroundCount : 0.0;
    EXPECT_GT(cueCount, 10) << "too little of the cue is drawn to measure";
    EXPECT_GT(aroundCount, 10);
    return contrast;
}

struct CueCase {
    const char* name;
    int level;
    const char* palette;
};

class SecondCue : public GameFixture, public ::testing::WithParamInterface<CueCase> {
  protected:
    // The cues drawn as `path` in the null game's last frame, in window points.
    static std::vector<DrawnCue> Cues(const NullGame& game, const std::string& path,
                                      const RgbaImage& art) {
        std::vector<DrawnCue> cues;
        for (const SpriteDraw& sprite : game.Sprites(path))
            cues.push_back({&art, game.ToWindow(sprite.center), sprite.size.x});
        return cues;
    }
    // The smallest contrast of `cues` on `frame`'s grayscale copy, and reports it.
    static double Weakest(const RgbaImage& frame, const std::vector<DrawnCue>& cues,
                          const std::string& what) {
        const RgbaImage gray = Grayscale(frame);
        double weakest = 1e9;
        Contrast worst;
        for (const DrawnCue& cue : cues) {
            const Contrast contrast = Measure(gray, cue);
            if (contrast.Ratio() < weakest) {
                weakest = contrast.Ratio();
                worst = contrast;
            }
        }
        std::printf("%s %s: %zu cues, weakest %.2f : 1 (cue %.3f, around %.3f)\n", GetParam().name,
                    what.c_str(), cues.size(), weakest, worst.cue, worst.around);
        return weakest;
    }
};

TEST_P(SecondCue, StandsOutInAGrayscaleCopyOfTheFrame) {
    const CueCase& c = GetParam();
    // Measured first: the probe's own games would otherwise close the store of the one below.
    const ScreenPoints& points = Points();
    const NearlySolved nearly = OneSwapFromSolving(c.level);
    const int index = c.level - 1;
    StorePrefs({{"tiles", FormatTiles(nearly.board)},
                {"currentLevel", index},
                {"lastUnlockedLevel", index},
                {"palette", c.palette}});

    // Where the cues are, from the same scene on the null platform.
    NullGameOptions options;
    options.canvas = {static_cast<float>(WindowWidth), static_cast<float>(WindowHeight)};
    options.stored = {{"tiles", FormatTiles(nearly.board)},
                      {"currentLevel", index},
                      {"lastUnlockedLevel", index},
                      {"palette", std::string(c.palette)}};
    NullGame null(options);
    null.Settle();
    const auto world = [&](Vector2 window) {
        return Vector2{window.x, options.canvas.y - window.y};
    };
    const RgbaImage fitsArt = LoadImageFile(ResourceDir() + "/art/cue_fits.png");
    const RgbaImage hintArt = LoadImageFile(ResourceDir() + "/art/cue_hint.png");
    const RgbaImage metArt = LoadImageFile(ResourceDir() + "/art/cue_met.png");
    const RgbaImage notMetArt = LoadImageFile(ResourceDir() + "/art/cue_not_met.png");
    ASSERT_GT(fitsArt.width, 0);
    null.Tap(world(points.hint));
    const std::vector<DrawnCue> marked = Cues(null, "art/cue_hint.png", hintArt);
    const std::vector<DrawnCue> notMet = Cues(null, "art/cue_not_met.png", notMetArt);
    null.Drag(world(Cell(nearly.first)), world(Cell(nearly.second)));
    const std::vector<DrawnCue> fitting = Cues(null, "art/cue_fits.png", fitsArt);
    const std::vector<DrawnCue> met = Cues(null, "art/cue_met.png", metArt);
    ASSERT_FALSE(marked.empty()) << "the hint marks nothing";
    ASSERT_FALSE(notMet.empty()) << "every rule holds one swap from solving";
    ASSERT_EQ(fitting.size(), 9u) << "a won board fits everywhere";
    ASSERT_FALSE(met.empty()) << "a won board meets its rules";

    Script script;
    script.Wait(0.4)
        .Tap(Points().hint)
        .Wait(0.4)
        .Screenshot(Shot("hint.png"))
        .Tap(Points().background)
        .Wait(0.4)
        .Screenshot(Shot("solid.png"))
        .Drag(Cell(nearly.first), Cell(nearly.second))
        .Wait(1.0)
        .Screenshot(Shot("won.png"))
        .Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaImage hint = LoadImageFile(Shot("hint.png").string());
    const RgbaImage solid = LoadImageFile(Shot("solid.png").string());
    const RgbaImage won = LoadImageFile(Shot("won.png").string());
    ASSERT_EQ(won.width, WindowWidth);

    constexpr double Required = 3.0;
    EXPECT_GE(Weakest(hint, marked, "hint marks, see-through"), Required);
    EXPECT_GE(Weakest(solid, marked, "hint marks, solid"), Required);
    EXPECT_GE(Weakest(solid, notMet, "rules not met"), Required);
    EXPECT_GE(Weakest(won, fitting, "fitting tiles"), Required);
    EXPECT_GE(Weakest(won, met, "rules met"), Required);
}

INSTANTIATE_TEST_SUITE_P(LevelsAndPalettes, SecondCue,
                         ::testing::Values(CueCase{"GreenStandard", 1, "standard"},
                                           CueCase{"AmberStandard", 17, "standard"},
                                           CueCase{"VioletStandard", 33, "standard"},
                                           CueCase{"BlueColourBlindSafe", 1, "colorBlindSafe"},
                                           CueCase{"OrangeColourBlindSafe", 17, "colorBlindSafe"},
                                           CueCase{"PurpleColourBlindSafe", 33, "colorBlindSafe"}),
                         [](const ::testing::TestParamInfo<CueCase>& cueCase) {
                             return std::string(cueCase.param.name);
                         });

}  // namespace
}  // namespace nt::test
