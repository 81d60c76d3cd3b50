// The tile pictures must show track exactly where the game's connection table puts it at
// rotation 0, with the same width at every side so neighbouring tiles line up.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/ResourceFiles.h"

namespace nt::test {
namespace {

enum class Side { Up, Down, Left, Right };

struct TileCase {
    const char* file;          // tile picture
    std::set<Side> connected;  // sides with track at rotation 0
};

const std::vector<TileCase>& TileCases() {
    static const std::vector<TileCase> cases{
        {"art/tile_turn.png", {Side::Down, Side::Right}},
        {"art/tile_pass.png", {Side::Up, Side::Down, Side::Left, Side::Right}},
        {"art/tile_fork.png", {Side::Left, Side::Down, Side::Right}},
        {"art/tile_crossing.png", {Side::Up, Side::Down, Side::Left, Side::Right}},
        {"art/tile_bridge.png", {Side::Up, Side::Down, Side::Left, Side::Right}},
    };
    return cases;
}

// Names the case in test failures instead of dumping its bytes.
void PrintTo(const TileCase& c, std::ostream* out) {
    *out << c.file;
}

constexpr int Inset = 1;  // pixels in from the side where track is looked for

// Bright pixels along the side, one flag per position from its start.
std::vector<bool> AlongSide(const Picture& p, Side side) {
    std::vector<bool> bright;
    const int n = side == Side::Up || side == Side::Down ? p.width : p.height;
    for (int i = 0; i < n; ++i) {
        switch (side) {
            case Side::Up:
                bright.push_back(p.IsBright(i, Inset));
                break;
            case Side::Down:
                bright.push_back(p.IsBright(i, p.height - 1 - Inset));
                break;
            case Side::Left:
                bright.push_back(p.IsBright(Inset, i));
                break;
            case Side::Right:
                bright.push_back(p.IsBright(p.width - 1 - Inset, i));
                break;
        }
    }
    return bright;
}

struct Span {
    int first = -1;  // first bright position, -1 if none
    int last = -1;   // last bright position
};

// The one span of bright pixels along a side; fails the test if there are several.
Span BrightSpan(const std::vector<bool>& bright) {
    Span span;
    for (int i = 0; i < static_cast<int>(bright.size()); ++i) {
        if (!bright[static_cast<std::size_t>(i)]) {
            continue;
        }
        if (span.first < 0) {
            span.first = i;
        } else {
            EXPECT_EQ(span.last, i - 1) << "track leaves a side in more than one place";
        }
        span.last = i;
    }
    return span;
}

class TileConnectionTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileConnectionTest, TrackLeavesExactlyTheConnectedSidesAtTheirMiddle) {
    const auto picture = LoadPicture(GetParam().file);
    ASSERT_TRUE(picture) << GetParam().file;
    for (const Side side : {Side::Up, Side::Down, Side::Left, Side::Right}) {
        SCOPED_TRACE("side " + std::to_string(static_cast<int>(side)));
        const Span span = BrightSpan(AlongSide(*picture, side));
        if (GetParam().connected.count(side) == 0) {
            EXPECT_EQ(span.first, -1) << "track on a bare side";
            continue;
        }
        ASSERT_GE(span.first, 0) << "no track on a connected side";
        const int middle = (span.first + span.last + 1) / 2;
        EXPECT_NEAR(middle, picture->width / 2, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tiles, TileConnectionTest, ::testing::ValuesIn(TileCases()),
                         [](const auto& testInfo) {
                             std::string name = testInfo.param.file;
                             return name.substr(9, name.size() - 13);  // "art/tile_" ... ".png"
                         });

TEST(TileTrackWidth, IsTheSameAtEverySideOfEveryTile) {
    std::set<int> widths;
    for (const TileCase& tile : TileCases()) {
        const auto picture = LoadPicture(tile.file);
        ASSERT_TRUE(picture) << tile.file;
        for (const Side side : tile.connected) {
            const Span span = BrightSpan(AlongSide(*picture, side));
            widths.insert(span.last - span.first + 1);
        }
    }
    ASSERT_FALSE(widths.empty());
    EXPECT_LE(*widths.rbegin() - *widths.begin(), 1) << "track widths differ between sides";
    EXPECT_GE(*widths.begin(), 32) << "track too thin to read on a phone";
}

// The bridge must never be mistaken for the crossing: its upper track runs unbroken across the
// tile, while its lower track is broken on both sides of the deck; the crossing's horizontal
// track runs straight into its hub.
TEST(BridgeAndCrossing, DifferAtTheCentre) {
    const auto bridge = LoadPicture("art/tile_bridge.png");
    const auto crossing = LoadPicture("art/tile_crossing.png");
    ASSERT_TRUE(bridge && crossing);
    const int mid = bridge->height / 2;
    for (int y = 0; y < bridge->height; ++y) {
        ASSERT_TRUE(bridge->IsBright(mid, y)) << "upper track broken at y " << y;
    }
    const auto brokenBetween = [mid](const Picture& p, int from, int to) {
        for (int x = from; x <= to; ++x) {
            if (!p.IsBright(x, mid)) {
                return true;
            }
        }
        return false;
    };
    const int w = bridge->width;
    EXPECT_TRUE(brokenBetween(*bridge, w / 4, w / 2 - 30)) << "no gap left of the deck";
    EXPECT_TRUE(brokenBetween(*bridge, w / 2 + 30, 3 * w / 4)) << "no gap right of the deck";
    EXPECT_FALSE(brokenBetween(*crossing, w / 4, w / 2 - 30));
    EXPECT_FALSE(brokenBetween(*crossing, w / 2 + 30, 3 * w / 4));
}

}  // namespace
}  // namespace nt::test
