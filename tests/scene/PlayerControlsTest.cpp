// Undo, redo and restart, the level grid and the how-to-play card in the real scene, found and
// pressed by their pictures as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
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
        options.canvas = canvas;
        centres = CellCentres(canvas);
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
    // Drawn at full strength: a button that can act now (one that cannot is dimmed in place).
    bool Offered(const char* picture) const {
        const std::vector<SpriteDraw> draws = game->Sprites(picture);
        return draws.size() == 1 && draws.front().tint.a > 0.99f;
    }
    void Press(const char* picture) {
        const auto at = game->Picture(picture);
        ASSERT_TRUE(at) << picture << " is not offered";
        game->Tap(*at);
    }
    std::string Saved() const { return game->store.GetString("tiles").value_or(""); }
    Vector2 Cell(int cell) const {
        return centres[static_cast<std::size_t>(cell / 3)][static_cast<std::size_t>(cell % 3)];
    }

    // The canvas the next Start plays on.
    Vector2 canvas = Canvas;
    std::array<std::array<Vector2, 3>, 3> centres{};
    std::unique_ptr<NullGame> game;
};

// ---- the button bar ----

// The picture of every button of the bar (the rate button waits for solved levels).
std::vector<std::string> BarPictures() {
    std::vector<std::string> pictures;
    for (const CommandRow& row : Commands) {
        if ((row.place == BarPlace::Moves || row.place == BarPlace::Others) &&
            row.picture != nullptr)
            pictures.push_back(std::string("art/") + row.picture);
    }
    return pictures;
}

// Every button of the bar stays where it is through a move, its undo and a win, upright, wide
// and at the smallest window: undo and redo are dimmed in place when they cannot act, the bulb
// leaves its slot empty, and the star, once offered, takes a slot of its own.
TEST_F(PlayerControlsTest, EveryBarButtonKeepsItsPlaceInEveryState) {
    for (const Vector2 shape : {Canvas, Vector2{1280.0f, 720.0f}, Vector2{270.0f, 480.0f}}) {
        SCOPED_TRACE(testing::Message() << shape.x << " x " << shape.y);
        canvas = shape;
        Start();
        std::map<std::string, Vector2> places;
        for (const std::string& picture : BarPictures()) {
            if (const auto at = game->Picture(picture))
                places[picture] = *at;
        }
        for (const char* picture : {"art/undo.png", "art/redo.png", "art/restart.png",
                                    "art/hint.png", "art/help.png", "art/settings.png"})
            ASSERT_TRUE(places.contains(picture)) << picture << " is not drawn on a fresh board";
        const auto expectInPlace = [&](const char* state) {
            for (const auto& [picture, at] : places) {
                if (const auto now = game->Picture(picture)) {
                    EXPECT_NEAR(now->x, at.x, 0.5f) << picture << " " << state;
                    EXPECT_NEAR(now->y, at.y, 0.5f) << picture << " " << state;
                }
            }
            for (const char* picture : {"art/undo.png", "art/redo.png", "art/restart.png"})
                EXPECT_TRUE(Shown(picture)) << picture << " " << state;
        };
        EXPECT_FALSE(Offered("art/undo.png"));
        EXPECT_FALSE(Offered("art/redo.png"));
        game->Drag(Cell(0), Cell(8));
        expectInPlace("after a move");
        EXPECT_TRUE(Offered("art/undo.png"));
        Press("art/undo.png");
        expectInPlace("after its undo");
        EXPECT_TRUE(Offered("art/redo.png"));
        EXPECT_FALSE(Offered("art/undo.png"));

        const auto solution = ReadSolutions(1).front();
        Start({.stored = {{"tiles", FormatTiles(solution)}, {"lastUnlockedLevel", 8}}});
        ASSERT_FALSE(Shown("art/hint.png")) << "a solved board offers no hint";
        expectInPlace("on a won board");
        const auto star = game->Picture("art/rate.png");
        ASSERT_TRUE(star) << "level 9 unlocked offers the star";
        for (const auto& [picture, at] : places)
            EXPECT_GT(std::fabs(star->x - at.x) + std::fabs(star->y - at.y), 5.0f) << picture;
    }
}

// ---- undo, redo and restart ----

TEST_F(PlayerControlsTest, UndoAndRedoActWithTheMovesAndOutliveTheGame) {
    Start();
    EXPECT_FALSE(Offered("art/undo.png"));
    EXPECT_FALSE(Offered("art/redo.png"));
    EXPECT_TRUE(Offered("art/restart.png"));
    const std::string fresh = Saved();
    Press("art/undo.png");
    EXPECT_EQ(Saved(), fresh) << "a dimmed undo was pressed";
    game->Drag(Cell(0), Cell(8));
    const std::string first = Saved();
    game->Drag(Cell(1), Cell(5));
    const std::string second = Saved();
    EXPECT_TRUE(Offered("art/undo.png"));

    Press("art/undo.png");
    EXPECT_EQ(Saved(), first);
    EXPECT_TRUE(Offered("art/redo.png"));
    StartAgain();
    EXPECT_EQ(Saved(), first);
    EXPECT_TRUE(Offered("art/undo.png"));
    Press("art/redo.png");
    EXPECT_EQ(Saved(), second);
    EXPECT_FALSE(Offered("art/redo.png"));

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
