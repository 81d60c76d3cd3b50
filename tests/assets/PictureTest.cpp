// Every picture the scene loads exists with its size and the colouring the game relies on:
// greys for tinted tiles, pure white for tinted glyphs, full colour for animals and the icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/assets/ResourceFiles.h"
#include "view/commands/Commands.h"

namespace nt::test {
namespace {

enum class Look {
    GreyTile,     // tinted by multiplication: greys only, rounded transparent corners
    WhiteGlyph,   // tinted by multiplication: white only, on transparent
    TileOverlay,  // the same, drawn over a tile: small marks, the tile's middle left clear
    Animal,       // full-colour emoji, centred on transparent
    Icon,         // full colour, opaque in the middle
    Picture,      // full colour, drawn as it is shown, on transparent
};

struct PictureCase {
    std::string file;  // under the resource folder
    int width;         // pixels
    int height;        // pixels
    Look look;         // how it must be coloured
};

std::vector<PictureCase> PictureCases() {
    std::vector<PictureCase> all;
    for (const char* tile : {"turn", "pass", "fork", "crossing", "bridge"}) {
        all.push_back({std::string("art/tile_") + tile + ".png", 256, 256, Look::GreyTile});
    }
    for (const char* animal : {"fish", "cat", "bird", "pig", "dog", "rabbit", "elephant", "rooster",
                               "frog", "mouse", "butterfly", "penguin"}) {
        all.push_back({std::string("art/animal_") + animal + ".png", 128, 128, Look::Animal});
    }
    all.push_back({"art/arrow.png", 128, 64, Look::WhiteGlyph});
    all.push_back({"art/forbidden.png", 128, 128, Look::WhiteGlyph});
    all.push_back({"art/panel.png", 256, 256, Look::WhiteGlyph});
    // Every button of the command table, and a switch's picture when off.
    for (const CommandRow& row : Commands) {
        for (const char* button : {row.picture, row.offPicture}) {
            if (button != nullptr)
                all.push_back({std::string("art/") + button, 128, 128, Look::WhiteGlyph});
        }
    }
    for (const char* glyph : {"close", "lock", "check", "star", "cell_ring", "fullscreen_on",
                              "fullscreen_off", "palette_on", "palette_off", "reduce_motion_on",
                              "reduce_motion_off", "cue_met", "cue_not_met"})
        all.push_back({std::string("art/") + glyph + ".png", 128, 128, Look::WhiteGlyph});
    // Drawn over a tile at its size.
    for (const char* cue : {"cue_fits", "cue_hint"})
        all.push_back({std::string("art/") + cue + ".png", 256, 256, Look::TileOverlay});
    all.push_back({"art/icon.png", 256, 256, Look::Icon});
    for (const char* help : {"swap", "turn", "rules", "hint"})
        all.push_back({std::string("art/help_") + help + ".png", 256, 160, Look::Picture});
    return all;
}

// Names the case in test failures instead of dumping its bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.file;
}

int Saturation(const Picture& p, int x, int y) {
    const int r = p.At(x, y, 0);
    const int g = p.At(x, y, 1);
    const int b = p.At(x, y, 2);
    return std::max({r, g, b}) - std::min({r, g, b});
}

// Share of the picture's pixels that are at least mostly opaque.
double OpaqueShare(const Picture& p) {
    int opaque = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            opaque += p.At(x, y, 3) > 200 ? 1 : 0;
        }
    }
    return static_cast<double>(opaque) / (p.width * p.height);
}

void ExpectCornersTransparent(const Picture& p) {
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{p.width - 1, 0},
                               std::pair{0, p.height - 1}, std::pair{p.width - 1, p.height - 1}}) {
        EXPECT_LT(p.At(x, y, 3), 16) << "corner " << x << "," << y << " is not transparent";
    }
}

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasItsSizeAndColouring) {
    const PictureCase& expected = GetParam();
    const auto picture = LoadPicture(expected.file);
    ASSERT_TRUE(picture) << "cannot load " << ResourcePath(expected.file);
    ASSERT_EQ(picture->width, expected.width);
    ASSERT_EQ(picture->height, expected.height);
    const Picture& p = *picture;
    int maxSaturation = 0;
    int darkestVisible = 255;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y, 3) > 0) {
                maxSaturation = std::max(maxSaturation, Saturation(p, x, y));
                darkestVisible = std::min(darkestVisible, p.At(x, y, 0));
            }
        }
    }
    switch (expected.look) {
        case Look::GreyTile:
            EXPECT_LE(maxSaturation, 1) << "a tinted tile must be greys only";
            ExpectCornersTransparent(p);
            EXPECT_GT(OpaqueShare(p), 0.95);
            break;
        case Look::WhiteGlyph:
            EXPECT_LE(maxSaturation, 1);
            EXPECT_GE(darkestVisible, 250) << "a tinted glyph must be white where it is drawn";
            EXPECT_GT(OpaqueShare(p), 0.08) << "glyph too faint";
            break;
        case Look::TileOverlay:
            EXPECT_LE(maxSaturation, 1);
            EXPECT_GE(darkestVisible, 250) << "a tinted glyph must be white where it is drawn";
            EXPECT_GT(OpaqueShare(p), 0.02) << "marks too faint";
            EXPECT_LT(OpaqueShare(p), 0.15) << "marks hide the tile";
            EXPECT_EQ(p.At(p.width / 2, p.height / 2, 3), 0) << "the middle must stay clear";
            break;
        case Look::Animal: {
            ExpectCornersTransparent(p);
            EXPECT_GT(maxSaturation, 40) << "the emoji came out without colour";
            // Centred: the opaque pixels balance around the middle.
            double sumX = 0.0;
            double sumY = 0.0;
            double mass = 0.0;
            for (int y = 0; y < p.height; ++y) {
                for (int x = 0; x < p.width; ++x) {
                    const double a = p.At(x, y, 3);
                    sumX += a * (x + 0.5);
                    sumY += a * (y + 0.5);
                    mass += a;
                }
            }
            ASSERT_GT(mass, 0.0);
            EXPECT_NEAR(sumX / mass, p.width / 2.0, p.width * 0.12);
            EXPECT_NEAR(sumY / mass, p.height / 2.0, p.height * 0.12);
            EXPECT_GT(OpaqueShare(p), 0.2);
            break;
        }
        case Look::Picture:
            ExpectCornersTransparent(p);
            EXPECT_GT(maxSaturation, 80) << "the picture came out without colour";
            EXPECT_GT(OpaqueShare(p), 0.1) << "picture too faint";
            break;
        case Look::Icon:
            EXPECT_EQ(p.At(p.width / 2, p.height / 2, 3), 255);
            EXPECT_GT(maxSaturation, 80);
            EXPECT_GT(OpaqueShare(p), 0.8);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Art, PictureTest, ::testing::ValuesIn(PictureCases()),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file.substr(4);
                             name = name.substr(0, name.size() - 4);
                             return name;
                         });

// The "off" pictures are the "on" ones struck through from top left to bottom right.
TEST(SwitchPictures, OffIsStruckThrough) {
    for (const char* name : {"music", "sound", "palette", "fullscreen"}) {
        SCOPED_TRACE(name);
        const auto on = LoadPicture(std::string("art/") + name + "_on.png");
        const auto off = LoadPicture(std::string("art/") + name + "_off.png");
        ASSERT_TRUE(on && off);
        int struck = 0;
        int onDiagonal = 0;
        for (int k = 24; k <= 104; k += 4) {
            struck += off->At(k, k, 3) > 200 ? 1 : 0;
            onDiagonal += on->At(k, k, 3) > 200 ? 1 : 0;
        }
        EXPECT_EQ(struck, 21) << "the stroke is broken";
        EXPECT_LT(onDiagonal, struck);
    }
}

// A tile's cue turns with the tile: it must look the same after a quarter turn, and lie
// beside the track of every tile, never on it.
TEST(TileCues, LookTheSameAfterAQuarterTurnAndLeaveTheTrackFree) {
    for (const char* cueName : {"cue_fits", "cue_hint"}) {
        SCOPED_TRACE(cueName);
        const auto cue = LoadPicture(std::string("art/") + cueName + ".png");
        ASSERT_TRUE(cue);
        const int n = cue->width;
        long turned = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x)
                turned += std::abs(cue->At(x, y, 3) - cue->At(y, n - 1 - x, 3));
        }
        EXPECT_LT(turned, 255L * 32) << "a quarter turn changes the cue";
        for (const char* tileName : {"turn", "pass", "fork", "crossing", "bridge"}) {
            const auto tile = LoadPicture(std::string("art/tile_") + tileName + ".png");
            ASSERT_TRUE(tile);
            int onTrack = 0;
            for (int y = 0; y < n; ++y) {
                for (int x = 0; x < n; ++x)
                    onTrack += cue->At(x, y, 3) > 32 && tile->IsBright(x, y) ? 1 : 0;
            }
            EXPECT_EQ(onTrack, 0) << "the cue covers the track of the " << tileName;
        }
    }
}

// The forbidden sign lies over an arrow, so its middle must stay mostly clear.
TEST(ForbiddenSign, LeavesTheMiddleMostlyClear) {
    const auto sign = LoadPicture("art/forbidden.png");
    ASSERT_TRUE(sign);
    int covered = 0;
    int inside = 0;
    for (int y = 0; y < sign->height; ++y) {
        for (int x = 0; x < sign->width; ++x) {
            const int dx = x - sign->width / 2;
            const int dy = y - sign->height / 2;
            if (dx * dx + dy * dy < 40 * 40) {
                ++inside;
                covered += sign->At(x, y, 3) > 128 ? 1 : 0;
            }
        }
    }
    EXPECT_LT(static_cast<double>(covered) / inside, 0.3);
}

// The previous and next buttons point in opposite directions, and so do undo and redo: each is
// the other's mirror.
class MirroredButtons : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(MirroredButtons, BackMirrorsForward) {
    const auto previous = LoadPicture(std::string("art/") + GetParam().first + ".png");
    const auto next = LoadPicture(std::string("art/") + GetParam().second + ".png");
    ASSERT_TRUE(previous && next);
    long difference = 0;
    long leftMass = 0;
    long rightMass = 0;
    for (int y = 0; y < next->height; ++y) {
        for (int x = 0; x < next->width; ++x) {
            difference += std::abs(previous->At(x, y, 3) - next->At(next->width - 1 - x, y, 3));
            (x < next->width / 2 ? leftMass : rightMass) += next->At(x, y, 3);
        }
    }
    EXPECT_LT(difference, 255L * 64) << "one is not the mirror of the other";
    EXPECT_GT(leftMass, rightMass) << "the forward one must be heavy at its base and point right";
}

INSTANTIATE_TEST_SUITE_P(Pairs, MirroredButtons,
                         ::testing::Values(std::pair{"button_previous", "button_next"},
                                           std::pair{"undo", "redo"}),
                         [](const auto& pair) { return std::string(pair.param.first); });

TEST(FontLicence, ShipsNextToTheAnimals) {
    std::ifstream in(ResourcePath("art/LICENSE-NotoColorEmoji.txt"));
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

}  // namespace
}  // namespace nt::test
