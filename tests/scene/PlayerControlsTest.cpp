// Undo, redo and restart, the level grid and the how-to-play card in the real scene, found and
// pressed by their pictures as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "tests/soak/NullGame.h"
#include "view/commands/Commands.h"

namespace nt::test {
namespace {

constexpr Vector2 Canvas{720.0f, 1280.0f};

// The keys a game carries from one run to the next.
constexpr const char* IntKeys[] = {"currentLevel", "boardChanges", "lastUnlockedLevel", "helpSeen"};
constexpr const char* TextKeys[] = {"tiles", "history", "solvedLevels"};

NullGameOptions WithFirstStartHelp() {
    NullGameOptions options;
    options.firstStartHelp = true;
    return options;
}

class PlayerControlsTest : public testing::Test {
  protected:
    void Start(NullGameOptions options = {}) {
        options.canvas = Canvas;
        // One game at a time: a game detaches the preferences when it ends.
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->Settle();
    }
    // Ends the game and starts a new one over what it stored.
    void StartAgain(NullGameOptions options = {}) {
        for (const char* key : IntKeys) {
            if (game->store.HasKey(key))
                options.stored.emplace_back(key, game->store.GetInt(key, 0));
        }
        for (const char* key : TextKeys) {
            if (const auto text = game->store.GetString(key))
                options.stored.emplace_back(key, *text);
        }
        Start(options);
    }
    bool Shown(const char* picture) const { return game->Picture(picture).has_value(); }
    void Press(const char* picture) {
        const auto at = game->Picture(picture);
        ASSERT_TRUE(at) << picture << " is not offered";
        game->Tap(*at);
    }
    std::string Saved() const { return game->store.GetString("tiles").value_or(""); }
    Vector2 Cell(int cell) const {
        return centres[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
    }
    // The centres of the shown buttons of `pictures`, left to right.
    std::vector<float> ButtonsAlongTheBar(const std::vector<std::string>& pictures) const {
        std::vector<float> xs;
        for (const std::string& picture : pictures) {
            if (const auto at = game->Picture(picture))
                xs.push_back(at->x);
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    const std::array<std::array<Vector2, 3>, 3> centres = CellCentres(Canvas);
    std::unique_ptr<NullGame> game;
};

// ---- the button bar ----

// The buttons right of the moves share their half of the bar evenly about the same middle,
// whether or not the hint is offered: no hole is left where the bulb was.
TEST_F(PlayerControlsTest, TheBarClosesUpWhereTheHintWas) {
    // The pictures of the table's buttons in that half (the rate button waits for solved levels).
    std::vector<std::string> others;
    for (const CommandRow& row : Commands) {
        if (row.place == BarPlace::Others)
            others.push_back(std::string("art/") + row.picture);
    }
    Start();
    const std::vector<float> withHint = ButtonsAlongTheBar(others);
    ASSERT_GE(withHint.size(), 3u);
    const auto solution = ReadSolutions(1).front();
    Start({.stored = {{"tiles", FormatTiles(solution)}}});
    ASSERT_FALSE(Shown("art/hint.png")) << "a solved board offers no hint";
    const std::vector<float> without = ButtonsAlongTheBar(others);
    ASSERT_EQ(without.size(), withHint.size() - 1);

    const auto middle = [](const std::vector<float>& xs) {
        return std::accumulate(xs.begin(), xs.end(), 0.0f) / static_cast<float>(xs.size());
    };
    EXPECT_NEAR(middle(withHint), middle(without), 0.5f);
    for (const auto* xs : {&withHint, &without}) {
        for (std::size_t i = 2; i < xs->size(); ++i)
            EXPECT_NEAR((*xs)[i] - (*xs)[i - 1], (*xs)[1] - (*xs)[0], 0.5f);
    }
    EXPECT_GT(without[1] - without[0], withHint[1] - withHint[0]);
}

// ---- undo, redo and restart ----

TEST_F(PlayerControlsTest, UndoAndRedoComeAndGoWithTheMovesAndOutliveTheGame) {
    Start();
    EXPECT_FALSE(Shown("art/undo.png"));
    EXPECT_FALSE(Shown("art/redo.png"));
    EXPECT_TRUE(Shown("art/restart.png"));
    game->Drag(Cell(0), Cell(8));
    const std::string first = Saved();
    game->Drag(Cell(1), Cell(5));
    const std::string second = Saved();
    EXPECT_TRUE(Shown("art/undo.png"));

    Press("art/undo.png");
    EXPECT_EQ(Saved(), first);
    EXPECT_TRUE(Shown("art/redo.png"));
    StartAgain();
    EXPECT_EQ(Saved(), first);
    EXPECT_TRUE(Shown("art/undo.png"));
    Press("art/redo.png");
    EXPECT_EQ(Saved(), second);
    EXPECT_FALSE(Shown("art/redo.png"));

    Press("art/restart.png");
    EXPECT_NE(Saved(), second);
    Press("art/undo.png");
    EXPECT_EQ(Saved(), second) << "the restart is undone in one press";
    EXPECT_EQ(game->null.log.Errors().size(), 0u);
}

// ---- the level grid ----

TEST_F(PlayerControlsTest, TheLevelNumberOpensTheGridAndACellGoesToItsLevel) {
    Start({.stored = {{"currentLevel", 5}, {"lastUnlockedLevel", 5}}});
    const auto previous = game->Picture("art/button_previous.png");
    ASSERT_TRUE(previous);
    game->Tap({Canvas.x / 2.0f, previous->y});
    const std::vector<SpriteDraw> ticks = game->Sprites("art/check.png");
    EXPECT_EQ(ticks.size(), 5u) << "levels 1 to 5 solved";
    EXPECT_EQ(game->Sprites("art/lock.png").size(), 42u) << "levels 7 to 48 locked";

    // A press on the face of level 3, above and left of its tick.
    const SpriteDraw& tick = ticks[2];
    game->Tap({tick.center.x - tick.size.x, tick.center.y + tick.size.y});
    EXPECT_EQ(game->store.GetInt("currentLevel", -1), 2);
    EXPECT_TRUE(game->Sprites("art/check.png").empty()) << "the grid closed";
    EXPECT_EQ(game->Tiles().size(), 9u);
}

// ---- the first start ----

TEST_F(PlayerControlsTest, TheFirstStartShowsHowToPlayOverABoardThatDoesNotMove) {
    Start(WithFirstStartHelp());
    for (const char* picture :
         {"art/help_swap.png", "art/help_turn.png", "art/help_rules.png", "art/help_hint.png"})
        EXPECT_TRUE(Shown(picture)) << picture;
    game->Drag(Cell(0), Cell(8));
    EXPECT_EQ(Saved(), "") << "a drag reached the board through the card";

    Press("art/close.png");
    EXPECT_FALSE(Shown("art/help_swap.png"));
    EXPECT_EQ(game->store.GetInt("helpSeen", 0), 1);
    game->Drag(Cell(0), Cell(8));
    EXPECT_NE(Saved(), "");

    StartAgain(WithFirstStartHelp());
    EXPECT_FALSE(Shown("art/help_swap.png"));
    Press("art/help.png");
    EXPECT_TRUE(Shown("art/help_swap.png"));
}

}  // namespace
}  // namespace nt::test
