// The real game played through scripts: solving, turning, moving on, advertisements, hints and
// quitting, checked in the saved files and the screenshots.

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// The level events of the analytics journal named `event` for level number `number`.
int CountEvents(const std::vector<nlohmann::json>& lines, const std::string& event, int number) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
        return line.value("event", "") == event && line.value("level", 0) == number;
    }));
}

class Play : public GameFixture {
  protected:
    // The swap that solves it.
    static Script& SolveNearly(Script& script, const NearlySolved& nearly) {
        return script.Wait(0.3).Drag(Cell(nearly.first), Cell(nearly.second));
    }
    // A cell of `board` holding a turn, which every tap turns.
    static int TurnCell(const Arrangement& board) {
        for (int cell = 0; cell < 9; ++cell) {
            if (board[static_cast<std::size_t>(cell)].type == 0)
                return cell;
        }
        ADD_FAILURE() << "no turn on the board";
        return 0;
    }
    // The saved board is `board` with the tile of `cell` turned once clockwise, the one change.
    void ExpectOneQuarterTurnSaved(const Arrangement& board, int cell) const {
        Arrangement expected = board;
        auto& turned = expected[static_cast<std::size_t>(cell)];
        turned.rotation = (turned.rotation + 3) % 4;
        EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(expected));
        EXPECT_EQ(ReadJsonFile(Prefs()).value("boardChanges", -1), 1);
    }
};

TEST_F(Play, SolvingLevelOneSavesTheWinAndClosesTheBoardInTheLevelsGreen) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    SolveNearly(script, nearly).Wait(1.0).Screenshot(Shot("won.png")).Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;

    const nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1) << prefs.dump();
    EXPECT_EQ(prefs.value("boardChanges", -1), 1) << prefs.dump();
    EXPECT_EQ(FormatTiles(SavedTiles()), FormatTiles(nearly.solution));
    const auto events = ReadJsonLines(Analytics());
    EXPECT_EQ(CountEvents(events, "level_complete", 1), 1) << ReadText(Analytics());
    for (const auto& line : events) {
        if (line.value("event", "") == "level_complete") {
            EXPECT_EQ(line.value("board_changes", -1), 1) << line.dump();
        }
    }
    EXPECT_EQ(CountEvents(events, "level_start", 1), 0) << "the first change of a run's level";

    const RgbaImage won = LoadImageFile(Shot("won.png").string());
    ASSERT_EQ(won.width, WindowWidth);
    for (int cell = 0; cell < 9; ++cell) {
        for (const Vector2 at : SamplesOf(cell)) {
            const Rgb pixel = PixelAt(won, at);
            EXPECT_TRUE(IsGreenShade(pixel))
                << "cell " << cell << " at " << at.x << ", " << at.y << " is " << Describe(pixel);
        }
    }
}

TEST_F(Play, ATouchTurnsATileOneQuarterClockwise) {
    const NearlySolved nearly = StoreNearlySolved();
    const int cell = TurnCell(nearly.board);
    const RunResult run = RunGame(Script().Wait(0.3).Touch(Cell(cell)).Wait(0.6).Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectOneQuarterTurnSaved(nearly.board, cell);
}

TEST_F(Play, NextAfterAWinGoesToLevelTwoAndItsStartIsReportedOnce) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    // After the level change one swap of the player: whether the set-up took one shuffle or
    // more, the level start has been reported by then, and only once.
    SolveNearly(script, nearly)
        .Wait(1.0)
        .Tap(Points().next)
        .Wait(0.6)
        .Drag(Cell(0), Cell(4))
        .Wait(0.5)
        .Quit();
    const RunResult run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(prefs.value("currentLevel", -1), 1) << prefs.dump();
    EXPECT_GE(prefs.value("boardChanges", -1), 2) << prefs.dump();
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 1) << prefs.dump();
    EXPECT_EQ(TileSetProblem(SavedTiles()), "");
    const auto events = ReadJsonLines(Analytics());
    EXPECT_EQ(CountEvents(events, "level_start", 2), 1) << ReadText(Analytics());
    EXPECT_EQ(CountEvents(events, "level_complete", 1), 1) << ReadText(Analytics());
}

TEST_F(Play, WithAdsTheHouseCardFollowsTheLevelChangeAndItsButtonClosesIt) {
    const NearlySolved nearly = StoreNearlySolved();
    Script script;
    // The advertisements load 1.5 s after the start; the level change comes well after.
    SolveNearly(script, nearly)
        .Wait(2.5)
        .Tap(Points().next)
        .Wait(0.6)
        .Screenshot(Shot("card.png"))
        .Tap(Cell(4))
        .Drag(Cell(0), Cell(8))
        .Wait(0.6)
        .Screenshot(Shot("tapped.png"))
        .Tap(Points().close)
        .Wait(0.6)
        .Screenshot(Shot("closed.png"))
        .Quit();
    const RunResult run = RunGame(script, true);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadJsonFile(Prefs()).value("currentLevel", -1), 1);

    const RgbaImage card = LoadImageFile(Shot("card.png").string());
    const RgbaImage closed = LoadImageFile(Shot("closed.png").string());
    ASSERT_EQ(card.width, WindowWidth);
    ASSERT_EQ(closed.width, WindowWidth);
    const Rgb open = PixelAt(card, Points().background);
    const Rgb bare = PixelAt(closed, Points().background);
    // The backdrop lets through 28 % of the background.
    EXPECT_NEAR(bare.r, 30, 3) << Describe(bare);
    EXPECT_NEAR(bare.b, 54, 3) << Describe(bare);
    EXPECT_LT(open.b * 2, bare.b) << "not dimmed: " << Describe(open);
    const Rgb panel = PixelAt(card, Points().panel);
    EXPECT_NEAR(panel.r, 33, 8) << "no panel: " << Describe(panel);
    EXPECT_NEAR(panel.g, 41, 8) << "no panel: " << Describe(panel);
    EXPECT_NEAR(panel.b, 56, 8) << "no panel: " << Describe(panel);
    // The card takes every tap: the board under it did not move.
    const RgbaImage tapped = LoadImageFile(Shot("tapped.png").string());
    EXPECT_EQ(tapped.pixels, card.pixels) << "a gesture reached the board through the card";
    const Rgb underPanel = PixelAt(closed, Points().panel);
    EXPECT_NE(Describe(underPanel), Describe(panel)) << "the panel is still there";
}

TEST_F(Play, AHintMarksTheTilesOffTheNearestSolutionUntilTheNextPress) {
    const NearlySolved nearly = StoreNearlySolved();
    const RunResult run = RunGame(Script()
                                      .Wait(0.4)
                                      .Tap(Points().hint)
                                      .Wait(0.4)
                                      .Screenshot(Shot("hint.png"))
                                      .Tap(Points().background)
                                      .Wait(0.4)
                                      .Screenshot(Shot("after.png"))
                                      .Quit());
    ASSERT_EQ(run.status, 0) << run.err;
    const RgbaImage hint = LoadImageFile(Shot("hint.png").string());
    const RgbaImage after = LoadImageFile(Shot("after.png").string());
    ASSERT_EQ(hint.width, WindowWidth);
    ASSERT_EQ(after.width, WindowWidth);

    const std::set<int> markedCells = MarkedCells(hint);
    // The nearest stored solutions, found here from the level's file.
    int nearest = 9;
    for (const Arrangement& solution : ReadSolutions(1))
        nearest = std::min(nearest, Difference(solution, nearly.board));
    ASSERT_GE(nearest, 1);
    ASSERT_EQ(static_cast<int>(markedCells.size()), nearest) << "marked cells";
    bool matchesANearestSolution = false;
    for (const Arrangement& solution : ReadSolutions(1)) {
        if (Difference(solution, nearly.board) != nearest)
            continue;
        std::set<int> differing;
        for (int cell = 0; cell < 9; ++cell) {
            if (!(solution[static_cast<std::size_t>(cell)] ==
                  nearly.board[static_cast<std::size_t>(cell)]))
                differing.insert(cell);
        }
        matchesANearestSolution = matchesANearestSolution || differing == markedCells;
    }
    EXPECT_TRUE(matchesANearestSolution) << "the marks are not where a nearest solution differs";

    // After the press the marks are opaque: the hint's red over a grey picture, with nothing of
    // the blue behind showing through, so blue and green keep red's proportion (0.36 / 0.96).
    for (const int cell : markedCells) {
        const Rgb before = PixelAt(hint, Cell(cell));
        const Rgb now = PixelAt(after, Cell(cell));
        ASSERT_GT(now.r, 40) << Describe(now);
        EXPECT_NEAR(static_cast<double>(now.b) / now.r, 0.375, 0.05)
            << "cell " << cell << " still see-through: " << Describe(now);
        EXPECT_GT(static_cast<double>(before.b) / before.r, 0.45)
            << "cell " << cell << " was opaque under the hint: " << Describe(before);
    }
}

TEST_F(Play, TheBackKeyQuitsCleanlyAndTheMoveIsKept) {
    const NearlySolved nearly = StoreNearlySolved();
    const int cell = TurnCell(nearly.board);
    const RunResult run = RunGame(Script().Wait(0.3).Tap(Cell(cell)).Wait(0.6).Key("back"));
    ASSERT_FALSE(run.timedOut) << "the back key did not quit";
    ASSERT_EQ(run.status, 0) << run.err;
    ExpectOneQuarterTurnSaved(nearly.board, cell);
}

}  // namespace
}  // namespace nt::test
