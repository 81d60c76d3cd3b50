// The real game's scene played from the keyboard and a controller: the cursor as it is drawn,
// and the keys that press the scene's buttons doing so only where the buttons are offered.

#include <gtest/gtest.h>

#include "tests/soak/NullGame.h"

namespace nt::test {
namespace {

constexpr const char* CursorPicture = "art/cursor.png";

class KeyboardScene : public testing::Test {
  protected:
    void Start(NullGameOptions options = {}) {
        // One game at a time: the preferences' store is the running game's.
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->Settle();
    }
    void Press(KeyCode key, bool shift = false, bool ctrl = false) {
        game->null.events.Key(key, shift, ctrl);
        game->Settle();
    }
    int Stored(const char* key, int otherwise) const { return game->store.GetInt(key, otherwise); }
    std::string Saved() const { return game->store.GetString("tiles").value_or(""); }
    Vector2 Cell(int row, int column) const {
        return centres[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

    // The drawn tile in a cell.
    DrawnTile TileAt(int row, int column) const {
        for (const DrawnTile& tile : game->Tiles()) {
            if (CellAt(centres, tile.center, 0.5f) == 3 * row + column)
                return tile;
        }
        ADD_FAILURE() << "no tile drawn in cell " << row << ", " << column;
        return {};
    }
    int TypeAt(int row, int column) const { return TileAt(row, column).type; }
    float AngleAt(int row, int column) const { return TileAt(row, column).degrees; }

    const std::array<std::array<Vector2, 3>, 3> centres = CellCentres({720.0f, 1280.0f});
    std::unique_ptr<NullGame> game;
};

TEST_F(KeyboardScene, TheCursorIsDrawnFromTheFirstKeyOnAndGoesAtATap) {
    Start();
    EXPECT_FALSE(game->Picture(CursorPicture)) << "no cursor before a key";
    Press(KeyCode::Down);
    ASSERT_TRUE(game->Picture(CursorPicture));
    EXPECT_EQ(*game->Picture(CursorPicture), Cell(1, 1)) << "the first key shows the middle";
    Press(KeyCode::Down);
    Press(KeyCode::Left);
    EXPECT_EQ(*game->Picture(CursorPicture), Cell(0, 0));
    const std::vector<SpriteDraw> drawn = game->Sprites(CursorPicture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].size.x, Cell(0, 1).x - Cell(0, 0).x, 0.01f) << "one cell wide";

    // Carried, the tile is framed instead, and a tap puts it back and takes the cursor away.
    Press(KeyCode::P);
    EXPECT_FALSE(game->Picture(CursorPicture));
    EXPECT_TRUE(game->Picture("art/cursor_carry.png"));
    game->Tap({20.0f, 20.0f});
    EXPECT_FALSE(game->Picture(CursorPicture));
    EXPECT_FALSE(game->Picture("art/cursor_carry.png"));
    EXPECT_EQ(game->Tiles().size(), 9u);
    EXPECT_FALSE(game->SavedTiles()) << "nothing moved, nothing saved";
}

TEST_F(KeyboardScene, LevelKeysFollowTheLevelButtonsAndGoOnlyWhereTheyAreOffered) {
    Start();
    for (const KeyCode key :
         {KeyCode::PageDown, KeyCode::RightBracket, KeyCode::PageUp, KeyCode::LeftBracket})
        Press(key);
    EXPECT_EQ(Stored("currentLevel", 0), 0) << "first run: no other level is offered";

    NullGameOptions options;
    options.stored = {{"currentLevel", 1}, {"lastUnlockedLevel", 3}};
    Start(options);
    const struct {
        KeyCode key;
        int level;
    } steps[] = {{KeyCode::PageDown, 2},   {KeyCode::RightBracket, 3}, {KeyCode::PageDown, 3},
                 {KeyCode::PageUp, 2},     {KeyCode::LeftBracket, 1},  {KeyCode::PageUp, 0},
                 {KeyCode::LeftBracket, 0}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(Stored("currentLevel", -1), step.level);
        EXPECT_GT(Stored("boardChanges", -1), 0) << "a level change deals afresh";
    }
}

TEST_F(KeyboardScene, MusicAndSoundKeysFlipTheSwitchesAsTheirButtonsDo) {
    Start();
    Press(KeyCode::M);
    EXPECT_EQ(Stored("musicOn", -1), 0);
    EXPECT_TRUE(game->Picture("art/music_off.png"));
    Press(KeyCode::S);
    EXPECT_EQ(Stored("soundOn", -1), 0);
    EXPECT_TRUE(game->Picture("art/sound_off.png"));
    Press(KeyCode::M);
    Press(KeyCode::S);
    EXPECT_EQ(Stored("musicOn", -1), 1);
    EXPECT_EQ(Stored("soundOn", -1), 1);
    EXPECT_TRUE(game->Picture("art/music_on.png"));
}

TEST_F(KeyboardScene, TheHintKeyPressesTheHintButtonOnlyWhileItIsOffered) {
    Start();
    ASSERT_TRUE(game->Picture("art/hint.png")) << "offered on an unsolved board";
    Press(KeyCode::H);
    EXPECT_FALSE(game->Picture("art/hint.png")) << "a press withdraws it";
    const std::vector<DrawnTile> marked = game->Tiles();
    Press(KeyCode::H);
    Press(KeyCode::Y);
    // A turn on the board offers it again, and the controller's Y presses it.
    game->null.events.PadPlugged(true);
    Press(KeyCode::Right);
    Press(KeyCode::Space);
    game->Wait(0.5);
    ASSERT_TRUE(game->Picture("art/hint.png"));
    game->null.events.PadButton(GamepadButton::Y);
    game->Settle();
    EXPECT_FALSE(game->Picture("art/hint.png"));
    EXPECT_EQ(marked.size(), 9u);
}

TEST_F(KeyboardScene, TheControllerAloneMovesSwapsAndTurns) {
    Start();
    const int above = TypeAt(2, 1);
    const int middle = TypeAt(1, 1);
    game->null.events.PadPlugged(true, 7);
    // The d-pad shows the cursor, then moves it; X carries the tile one cell down.
    for (const GamepadButton button :
         {GamepadButton::DpadUp, GamepadButton::DpadUp, GamepadButton::X, GamepadButton::DpadDown,
          GamepadButton::X}) {
        game->null.events.PadButton(button, 7);
        game->Settle();
    }
    EXPECT_EQ(*game->Picture(CursorPicture), Cell(1, 1));
    EXPECT_EQ(TypeAt(1, 1), above);
    EXPECT_EQ(TypeAt(2, 1), middle);
    EXPECT_EQ(Stored("boardChanges", -1), 1);

    // A turns the tile under the cursor a quarter, as a tap does.
    const float before = AngleAt(1, 1);
    game->null.events.PadButton(GamepadButton::A, 7);
    game->Settle();
    game->Wait(0.5);
    const bool turns = above != 3 && above != 4;  // a crossing or a bridge has one rotation
    EXPECT_EQ(Stored("boardChanges", -1), turns ? 2 : 1);
    if (turns) {
        EXPECT_NE(AngleAt(1, 1), before);
    }

    // The stick, held to the left, steps at once and then repeats.
    game->null.events.PadStick(-0.9f, 0.0f, 7);
    game->Wait(0.5);
    game->null.events.PadStick(0.0f, 0.0f, 7);
    game->Settle();
    EXPECT_EQ(*game->Picture(CursorPicture), Cell(1, 0));
    EXPECT_EQ(game->Tiles().size(), 9u);
}

TEST_F(KeyboardScene, UndoRedoAndRestartKeysGoThroughTheirButtons) {
    Start();
    for (const auto& [key, ctrl] : {std::pair{KeyCode::Z, true}, {KeyCode::U, false}})
        Press(key, false, ctrl);
    EXPECT_EQ(Stored("boardChanges", 0), 0) << "nothing to undo yet";

    // A swap by Shift + Up from the middle, then the keys that take it back and make it again.
    Press(KeyCode::Right);
    Press(KeyCode::Up, true);
    const std::string swapped = Saved();
    ASSERT_FALSE(swapped.empty());
    const struct {
        KeyCode key;
        bool ctrl;
        bool back;
    } steps[] = {{KeyCode::Z, true, true},
                 {KeyCode::Y, true, false},
                 {KeyCode::U, false, true},
                 {KeyCode::R, false, false}};
    std::string undone;
    int changes = 1;
    for (const auto& step : steps) {
        Press(step.key, false, step.ctrl);
        EXPECT_EQ(Stored("boardChanges", -1), ++changes);
        if (step.back) {
            EXPECT_NE(Saved(), swapped);
            undone = undone.empty() ? Saved() : undone;
            EXPECT_EQ(Saved(), undone);
        } else {
            EXPECT_EQ(Saved(), swapped);
        }
    }
    Press(KeyCode::Y, false, true);
    EXPECT_EQ(Stored("boardChanges", -1), changes) << "nothing left to redo";

    // Ctrl+R deals afresh, and the controller's B takes that back in one step.
    Press(KeyCode::R, false, true);
    EXPECT_NE(Saved(), swapped);
    EXPECT_EQ(Stored("currentLevel", 0), 0) << "a restart is no level change";
    game->null.events.PadPlugged(true);
    game->null.events.PadButton(GamepadButton::B);
    game->Settle();
    EXPECT_EQ(Saved(), swapped);
}

TEST_F(KeyboardScene, TheGridTheKeysAndHowToPlayOpenFromTheKeysWhichThenDriveThem) {
    NullGameOptions options;
    options.stored = {{"lastUnlockedLevel", 3}};
    Start(options);
    Press(KeyCode::G);
    ASSERT_FALSE(game->Sprites("art/lock.png").empty()) << "the grid shows the locked levels";
    Press(KeyCode::Down);  // the board's keys are the grid's now
    Press(KeyCode::Up);
    Press(KeyCode::Right);
    Press(KeyCode::Right);
    Press(KeyCode::Enter);
    EXPECT_TRUE(game->Sprites("art/lock.png").empty()) << "closed by the choice";
    EXPECT_EQ(Stored("currentLevel", -1), 2);
    EXPECT_FALSE(game->Picture(CursorPicture)) << "the board's cursor did not come out";

    // F1 shows the keys' card (a card's frame without the how-to-play pictures), and Enter on
    // it leads on to how to play.
    Press(KeyCode::F1);
    EXPECT_FALSE(game->Sprites("art/disc.png").empty());
    EXPECT_TRUE(game->Sprites("art/help_swap.png").empty());
    Press(KeyCode::PageDown);
    EXPECT_EQ(Stored("currentLevel", -1), 2) << "the card holds the level keys";
    Press(KeyCode::Enter);
    ASSERT_FALSE(game->Sprites("art/help_swap.png").empty());
    Press(KeyCode::Space);
    EXPECT_TRUE(game->Sprites("art/help_swap.png").empty());
    EXPECT_TRUE(game->Sprites("art/disc.png").empty()) << "no card left";

    game->null.events.PadPlugged(true);
    game->null.events.PadButton(GamepadButton::Start);
    game->Settle();
    EXPECT_FALSE(game->Sprites("art/lock.png").empty());
    game->null.events.PadButton(GamepadButton::B);
    game->Settle();
    EXPECT_TRUE(game->Sprites("art/lock.png").empty());
    EXPECT_EQ(Stored("currentLevel", -1), 2);
}

}  // namespace
}  // namespace nt::test
