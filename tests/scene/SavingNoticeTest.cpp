// The notice of the real scene that tells the player progress is not being saved: it appears
// the frame the platform says so, says why, lets every tap through, stays above a card opened
// under it, and goes for the rest of the run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/SavingNotice.h"
#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

// Where in the last frame `text` was drawn (its index among the draws), or none.
std::optional<std::size_t> DrawIndex(const NullGame& game, const std::string& text) {
    const auto& frame = game.null.renderer.LastFrame();
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (const auto* drawn = std::get_if<TextDraw>(&frame[i]); drawn && drawn->text == text)
            return i;
    }
    return std::nullopt;
}

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

TEST(SavingNotice, TellsOnceWhySavingFailsAndTheGameGoesOnUnderIt) {
    NullGame game(NullGameOptions{});
    game.Settle();
    game.Wait(2.0);
    EXPECT_FALSE(game.Text(SavingNotice::HeadingText)) << "saving works: no notice";

    const std::string problem =
        "the folder /home/player/.local/share/NineTiles/ninetiles is read-only";
    game.null.app.SetSavingProblem(problem);
    game.Frame();
    const auto heading = game.Text(SavingNotice::HeadingText);
    ASSERT_TRUE(heading) << "the notice shows in the first frame after";
    // The heading, then the reason and what it means in lines that fit.
    std::string shown;
    const auto& texts = game.null.renderer.LastTexts();
    for (auto at =
             std::find_if(texts.begin(), texts.end(),
                          [](const TextDraw& t) { return t.text == SavingNotice::HeadingText; });
         ++at != texts.end();) {
        shown += at->text;
        EXPECT_GT(at->center.y, 0.5f * 1280.0f) << at->text << ": in the upper half";
        EXPECT_GT(at->center.x, 0.0f);
        EXPECT_LT(at->center.x, 720.0f);
    }
    EXPECT_EQ(WithoutSpaces(shown),
              WithoutSpaces("The folder /home/player/.local/share/NineTiles/ninetiles is "
                            "read-only." +
                            std::string(SavingNotice::ClosingText)));
    EXPECT_NE(game.null.log.Infos().back().find(problem), std::string::npos);

    // The level number lies under the notice, and still opens the level grid.
    const auto number = game.Text("1");
    ASSERT_TRUE(number);
    game.Tap(*number);
    ASSERT_TRUE(game.Text("Levels")) << "the tap went through";
    EXPECT_GT(*DrawIndex(game, SavingNotice::HeadingText), *DrawIndex(game, "Levels"))
        << "the notice stays above the card";

    game.Wait(SavingNotice::ShownSeconds);
    EXPECT_FALSE(game.Text(SavingNotice::HeadingText)) << "gone after its time";
    game.null.app.SetSavingProblem("");
    game.Frame();
    game.null.app.SetSavingProblem("the disk that holds /data is full");
    game.Wait(1.0);
    EXPECT_FALSE(game.Text(SavingNotice::HeadingText)) << "once a run";
}

// Upright across the top, wide on the side the board leaves free: the board is never under it.
TEST(SavingNotice, LeavesTheBoardClearUprightAndWide) {
    for (const Vector2 canvas : {Vector2{720.0f, 1280.0f}, Vector2{1280.0f, 720.0f}}) {
        SCOPED_TRACE(std::to_string(canvas.x) + "x" + std::to_string(canvas.y));
        NullGameOptions options;
        options.canvas = canvas;
        NullGame game(options);
        game.Settle();
        float left = canvas.x, right = 0.0f, bottom = canvas.y, top = 0.0f;
        for (const DrawnTile& tile : game.Tiles()) {
            left = std::min(left, tile.center.x - 0.5f * tile.side);
            right = std::max(right, tile.center.x + 0.5f * tile.side);
            bottom = std::min(bottom, tile.center.y - 0.5f * tile.side);
            top = std::max(top, tile.center.y + 0.5f * tile.side);
        }
        game.null.app.SetSavingProblem(
            "the folder /home/player/.local/share/NineTiles/ninetiles is read-only");
        game.Frame();
        ASSERT_TRUE(game.Text(SavingNotice::HeadingText));
        std::vector<std::string> lines;
        for (const TextDraw& text : game.null.renderer.LastTexts()) {
            const bool notice = text.text == SavingNotice::HeadingText || !lines.empty();
            if (!notice)
                continue;
            lines.push_back(text.text);
            const float half = 0.5f * text.pixelHeight;
            const bool overBoard = text.center.x > left && text.center.x < right &&
                                   text.center.y + half > bottom && text.center.y - half < top;
            EXPECT_FALSE(overBoard) << text.text;
            EXPECT_GT(text.center.x, 0.0f);
            EXPECT_LT(text.center.x, canvas.x);
        }
        EXPECT_GE(lines.size(), 4u);
    }
}

// Lines never wider than asked, broken between words, and a path too long for a line after
// one of its slashes; nothing is lost on the way.
TEST(SavingNotice, WrapsWordsAndLongPaths) {
    const struct {
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    } cases[] = {
        {"a bb ccc", 4, {"a bb", "ccc"}},
        {"The folder /home/player/.local/share/NineTiles/ninetiles is read-only.",
         20,
         {"The folder", "/home/player/.local/", "share/NineTiles/", "ninetiles is", "read-only."}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"", 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SavingNotice::Wrap(c.text, c.width), c.lines);
    }
}

}  // namespace
}  // namespace nt::test
