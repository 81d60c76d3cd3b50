// Reduce motion in the real game: with the setting on, the frame drawn right after a tap shows
// its tile turned and the frame drawn right after the winning drop shows the board closed; with
// it off, or never set on the desktop, those frames still show the motion's start.

#include <cstdlib>
#include <optional>

#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

struct MotionCase {
    const char* name;
    // The stored "reduceMotion", none for a key never written.
    std::optional<int> stored;
    bool reduced;
};

class ReduceMotion : public GameFixture, public ::testing::WithParamInterface<MotionCase> {
  protected:
    void Store(const Arrangement& board) const {
        nlohmann::json prefs{{"tiles", FormatTiles(board)}};
        if (GetParam().stored)
            prefs["reduceMotion"] = *GetParam().stored;
        StorePrefs(prefs);
    }
    // The share of the pixels inside cell `cell` that differ clearly between two frames.
    static double ChangedShare(const RgbaImage& before, const RgbaImage& after, int cell) {
        const float half = 0.45f * Points().pitch;
        const Vector2 centre = Cell(cell);
        int changed = 0;
        int all = 0;
        for (float y = centre.y - half; y <= centre.y + half; y += 1.0f) {
            for (float x = centre.x - half; x <= centre.x + half; x += 1.0f) {
                const Rgb a = PixelAt(before, {x, y});
                const Rgb b = PixelAt(after, {x, y});
                const int distance =
                    std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
                changed += distance > 48 ? 1 : 0;
                ++all;
            }
        }
        return static_cast<double>(changed) / all;
    }
};

TEST_P(ReduceMotion, TheFrameAfterATurnShowsItDoneOnlyWhenMotionIsReduced) {
    const NearlySolved nearly = OneSwapFromSolving(1);
    Store(nearly.board);
    int cell = 0;
    while (cell < 8 && nearly.board[static_cast<std::size_t>(cell)].type != 0)
        ++cell;
    ASSERT_EQ(nearly.board[static_cast<std::size_t>(cell)].type, 0) << "no turn on the board";
    Script script;
    script.Wait(0.3)
        .Screenshot(Shot("before.png"))
        .Tap(Cell(cell))
        .Screenshot(Shot("after.png"))
        .Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const double changed = ChangedShare(LoadImageFile(Shot("before.png").string()),
                                        LoadImageFile(Shot("after.png").string()), cell);
    std::printf("%s: %.1f %% of the tile changed in the frame after the tap\n", GetParam().name,
                100.0 * changed);
    if (GetParam().reduced)
        EXPECT_GT(changed, 0.10) << "the tile has not turned at once";
    else
        EXPECT_LT(changed, 0.05) << "the tile turned without its animation";
}

TEST_P(ReduceMotion, TheFrameAfterTheWinningDropShowsTheBoardClosedOnlyWhenMotionIsReduced) {
    const NearlySolved nearly = OneSwapFromSolving(1);
    Store(nearly.board);
    Script script;
    script.Wait(0.3)
        .Drag(Cell(nearly.first), Cell(nearly.second))
        .Screenshot(Shot("won.png"))
        .Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaImage won = LoadImageFile(Shot("won.png").string());
    // Where each tile meets its right and upper neighbours: green once the board is closed.
    int borders = 0;
    int closed = 0;
    for (int cell = 0; cell < 9; ++cell) {
        const std::vector<Vector2> samples = SamplesOf(cell);
        for (std::size_t i = 25; i < samples.size(); ++i) {
            ++borders;
            closed += IsGreenShade(PixelAt(won, samples[i])) ? 1 : 0;
        }
    }
    std::printf("%s: %d of %d borders closed in the frame after the drop\n", GetParam().name,
                closed, borders);
    if (GetParam().reduced)
        EXPECT_EQ(closed, borders) << "the board did not close at once";
    else
        EXPECT_LT(closed, borders / 2) << "the board closed without its animation";
}

INSTANTIATE_TEST_SUITE_P(StoredAndNot, ReduceMotion,
                         ::testing::Values(MotionCase{"On", 1, true}, MotionCase{"Off", 0, false},
                                           MotionCase{"NeverSet", std::nullopt, false}),
                         [](const ::testing::TestParamInfo<MotionCase>& motion) {
                             return std::string(motion.param.name);
                         });

}  // namespace
}  // namespace nt::test
