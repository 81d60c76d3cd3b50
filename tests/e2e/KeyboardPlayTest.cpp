// The real game played with the keyboard alone and with a game controller alone, checked in
// the saved files and the screenshots.

#include <algorithm>
#include <string>

#include "model/Tile.h"
#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

const std::array<std::string, 4> Arrows = {"up", "down", "left", "right"};
const std::array<std::string, 4> Dpad = {"dpup", "dpdown", "dpleft", "dpright"};
// The cursor starts in the middle cell.
constexpr int Middle = 4;

class KeyboardPlay : public GameFixture {
  protected:
    // The steps from one cell to another (entries 3 × row + column, row 0 at the bottom),
    // named by `up`, `down`, `left` and `right`.
    static std::vector<std::string> Path(int from, int to,
                                         const std::array<std::string, 4>& names) {
        std::vector<std::string> steps;
        for (int row = from / 3; row != to / 3; row += row < to / 3 ? 1 : -1)
            steps.push_back(row < to / 3 ? names[0] : names[1]);
        for (int column = from % 3; column != to % 3; column += column < to % 3 ? 1 : -1)
            steps.push_back(column < to % 3 ? names[3] : names[2]);
        return steps;
    }

    // The keys that bring the cursor out, carry the tile that solves `nearly` and drop it.
    static Script& SolveByKeys(Script& script, const NearlySolved& nearly) {
        // The first key only shows the cursor, in the middle.
        script.Wait(0.3).Key("right");
        for (const std::string& step : Path(Middle, nearly.first, Arrows))
            script.Key(step);
        script.Key("p");
        for (const std::string& step : Path(nearly.first, nearly.second, Arrows))
            script.Key(step);
        return script.Key("p");
    }

    // One run that presses `key` (or, with `pad`, the controller's button) and quits; the
    // preferences it left.
    nlohmann::json Pressed(const std::string& key, bool pad = false) const {
        Script script;
        script.Wait(0.3);
        if (pad)
            script.Pad("connect").Wait(0.2).Pad(key);
        else
            script.Key(key);
        const RunResult run = RunGame(script.Wait(0.4).Quit());
        EXPECT_EQ(run.status, 0) << run.err;
        return ReadJsonFile(Prefs());
    }
    int Completions() const {
        const auto events = ReadJsonLines(Analytics());
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const auto& line) {
            return line.value("event", "") == "level_complete";
        }));
    }

    // The saved files of a level 1 won by the one swap from `nearly`.
    void ExpectLevelOneWon(const NearlySolved& nearly) const {
        const nlohmann::json prefs = ReadJsonFile(Prefs());
        EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1) << prefs.dump();
        EXPECT_EQ(prefs.value("boardChanges", -1), 1) << prefs.dump();
        EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution));
        const auto events = ReadJsonLines(Analytics());
        const auto completions = std::count_if(events.begin(), events.end(), [](const auto& line) {
            return line.value("event", "") == "level_complete" && line.value("level", 0) == 1 &&
                   line.value("board_changes", -1) == 1;
        });
        EXPECT_EQ(completions, 1) << ReadText(Analytics());
    }

    // The saved board is `board` with the tile of `cell` turned once as a tap turns it.
    void ExpectTurnedOnce(const Arrangement& board, int cell) const {
        Arrangement expected = board;
        auto& turned = expected[static_cast<std::size_t>(cell)];
        Tile tile(static_cast<TileType>(turned.type), static_cast<TileRotation>(turned.rotation));
        tile.RotateRight();
        turned.rotation = static_cast<int>(tile.Rotation);
        EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(expected));
    }

    // A point on the upper arm of the cursor's top-left bracket around `cell`.
    static Vector2 BracketPoint(int cell) {
        const float pitch = Points().pitch;
        // The brackets are drawn 16/256 of a cell inside its edge and run 62/256 along it.
        return Cell(cell) +
               Vector2{(-0.5f + 40.0f / 256.0f) * pitch, (-0.5f + 16.0f / 256.0f) * pitch};
    }
};

TEST_F(KeyboardPlay, TheKeyboardAloneSolvesLevelOneAndTheWinIsSaved) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    SolveByKeys(script, nearly).Wait(1.0).Screenshot(Shot("won.png")).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLevelOneWon(nearly);

    // The cursor stays on the cell the tile was dropped on, in white over the closed board.
    const RgbaImage won = LoadImageFile(Shot("won.png").string());
    ASSERT_EQ(won.width, WindowWidth);
    const Rgb bracket = PixelAt(won, BracketPoint(nearly.second));
    EXPECT_GT(std::min({bracket.r, bracket.g, bracket.b}), 200) << Describe(bracket);
    const Rgb elsewhere = PixelAt(won, BracketPoint(nearly.second == 0 ? 8 : 0));
    EXPECT_TRUE(IsGreenShade(elsewhere)) << Describe(elsewhere);
}

TEST_F(KeyboardPlay, TheKeysUndoTheWinRedoItDealAgainAndEveryPressIsSaved) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    const RunResult run = RunGame(SolveByKeys(script, nearly).Wait(1.0).Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLevelOneWon(nearly);

    nlohmann::json prefs = Pressed("ctrl+z");
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.board)) << "the win undone";
    EXPECT_EQ(prefs.value("boardChanges", -1), 2);
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1) << "the unlocked level stays";

    prefs = Pressed("ctrl+y");
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution)) << "won again";
    EXPECT_EQ(prefs.value("boardChanges", -1), 3);
    EXPECT_EQ(Completions(), 2);

    prefs = Pressed("ctrl+r");
    const Arrangement dealt = SavedTiles();
    EXPECT_EQ(TileSetProblem(dealt), "");
    EXPECT_NE(FormatTiles(dealt), FormatTiles(nearly.solution));
    EXPECT_EQ(prefs.value("currentLevel", 0), 0);
    EXPECT_GE(prefs.value("boardChanges", -1), 4);

    Pressed("u");
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution)) << "the deal undone";
    Pressed("b", true);
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.board)) << "the controller's B undoes";
    Pressed("r");
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution)) << "R redoes";
    EXPECT_EQ(ReadJsonFile(Prefs()).value("lastUnlockedLevel", -1), 1);
}

TEST_F(KeyboardPlay, ShiftArrowsSwapNeighboursAndSpaceTurnsAsATapDoes) {
    // The nearly solved board turned into a known state by keys only: one swap with the
    // neighbour to the right of the middle, then one turn there.
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    script.Wait(0.3).Key("left").Key("shift+right").Key("space").Wait(0.6).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    Arrangement swapped = nearly.board;
    std::swap(swapped[4], swapped[5]);
    ExpectTurnedOnce(swapped, 5);
}

TEST_F(KeyboardPlay, AControllerAloneSolvesLevelOneAndMayBeUnpluggedOnTheWay) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    script.Wait(0.3).Pad("connect").Wait(0.2).Pad("dpright");
    const std::vector<std::string> toFirst = Path(Middle, nearly.first, Dpad);
    for (const std::string& step : toFirst)
        script.Pad(step);
    script.Pad("x");
    // Unplugged with the tile up and plugged in again: the carry goes on.
    script.Pad("disconnect").Wait(0.3).Pad("connect").Wait(0.3);
    for (const std::string& step : Path(nearly.first, nearly.second, Dpad))
        script.Pad(step);
    script.Pad("x").Wait(1.0).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectLevelOneWon(nearly);
}

TEST_F(KeyboardPlay, TheControllersStickStepsTheCursorAndRepeatsWhileHeld) {
    // From the middle, the stick held right for a second reaches the right edge and stays;
    // then A turns the tile there.
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    script.Wait(0.3)
        .Pad("connect")
        .Wait(0.2)
        .Pad("a")
        .Stick(1.0f, 0.0f, 1.0)
        .Stick(0.0f, -1.0f, 0.1);
    script.Pad("a").Wait(0.6).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    // The first A only showed the cursor; the turn is at row 0, column 2.
    ExpectTurnedOnce(nearly.board, 2);
}

}  // namespace
}  // namespace nt::test
