// The smallest window: the rules come a page at a time at a legible size rather than shrunk.
// Each page shows other rules, a tap on the strip under them and its key turn the page, and
// after the last page comes the first again.

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "levels/Level.h"
#include "tests/e2e/GameFixture.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

constexpr Vector2 Smallest{270.0f, 480.0f};

// The level with the most rules.
int MostRules() {
    int most = 0;
    for (int level = 1; level < Level::Count(); ++level) {
        if (Level::Get(level).size() > Level::Get(most).size())
            most = level;
    }
    return most;
}

// The share of the pixels in rows [0, bottom) of two frames that differ clearly.
double ShareDiffering(const RgbaImage& a, const RgbaImage& b, int bottom) {
    if (a.width != b.width || a.height != b.height)
        return 1.0;
    int differing = 0;
    const int rows = std::min(bottom, a.height);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = PixelAt(a, {static_cast<float>(x), static_cast<float>(y)});
            const Rgb q = PixelAt(b, {static_cast<float>(x), static_cast<float>(y)});
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24)
                ++differing;
        }
    }
    return static_cast<double>(differing) / std::max(rows * a.width, 1);
}

using SmallWindow = GameFixture;

TEST_F(SmallWindow, TheRulesTurnPageByPageAndComeRoundAgain) {
    const int level = MostRules();
    // Where the headless twin of the same scene draws the strip and the board.
    NullGameOptions options;
    options.canvas = Smallest;
    options.stored = {{"currentLevel", level}, {"lastUnlockedLevel", level}};
    NullGame twin(options);
    twin.Settle();
    int pages = 0;
    std::optional<Vector2> strip;
    for (int n = 2; n <= 16 && !strip; ++n) {
        strip = twin.Text("Rules 1 of " + std::to_string(n));
        pages = n;
    }
    ASSERT_TRUE(strip) << "the rules of level " << level + 1 << " are not paged at 270 x 480";
    float boardTop = Smallest.y;
    for (const DrawnTile& tile : twin.Tiles())
        boardTop = std::min(boardTop, twin.ToWindow(tile.center).y - 0.5f * tile.side);

    StorePrefs({{"currentLevel", level}, {"lastUnlockedLevel", level}});
    Script script;
    script.Wait(0.5).Screenshot(Shot("page1.png"));
    for (int page = 2; page <= pages + 1; ++page) {
        // The first turn by a tap on the strip, the others by its key.
        if (page == 2)
            script.Tap(twin.ToWindow(*strip));
        else
            script.Key("l");
        script.Wait(0.4).Screenshot(Shot("page" + std::to_string(page) + ".png"));
    }
    const RunResult run = RunGame(script.Quit(), false, {"--size", "270x480"});
    ASSERT_EQ(run.status, 0) << run.err;

    const int above = static_cast<int>(boardTop);
    RgbaImage previous = LoadImageFile(Shot("page1.png").string());
    const RgbaImage first = previous;
    ASSERT_EQ(first.width, 270);
    for (int page = 2; page <= pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const RgbaImage shot = LoadImageFile(Shot("page" + std::to_string(page) + ".png").string());
        EXPECT_GT(ShareDiffering(previous, shot, above), 0.01) << "the page did not turn";
        previous = shot;
    }
    const RgbaImage again =
        LoadImageFile(Shot("page" + std::to_string(pages + 1) + ".png").string());
    EXPECT_LT(ShareDiffering(first, again, above), 0.002) << "after the last page, not the first";
}

}  // namespace
}  // namespace nt::test
