// The level grid over the game manager on the null platform: the state each cell shows, what
// choosing a cell does (the level buttons' level change, with their advertisement rule), and
// the selection that keys and gamepads move.
#include <gtest/gtest.h>

#include "game/CodeCard.h"
#include "game/LevelGrid.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

// Opens the level grid over a running game scene and checks what its cells show, what choosing one
// does and how the selection moves. Progress and tiles are stored before OpenGrid, because it
// builds and starts the scene from them. Tests then press a cell, choose by index or move the
// selection, and compare the game's level, the count of level changes and whether the grid is
// still in the scene. A choice that goes through closes the grid, so tests that go on open a new
// one and replace `grid`.
class LevelGridTest : public GameSceneTest {
  protected:
    // The game at `level` with progress up to `lastUnlocked` on an upright screen (or on
    // `canvas`), and the grid open over it.
    void OpenGrid(int level, int lastUnlocked, bool ads = false,
                  Vector2 canvas = {720.0f, 1280.0f}) {
        // Set before the grid is opened, since the shape of the screen decides its columns: six at
        // 720 by 1280, eight at 1280 by 720.
        null.renderer.SetCanvasSize(canvas);
        store.SetInt(GamePreferences::CurrentLevelKey, level);
        store.SetInt(GamePreferences::LastUnlockedLevelKey, lastUnlocked);
        BuildScene(ads);
        levelChanges = 0;
        StartScene();
        // Listens only after the scene has started, so that `levelChanges` counts what the test
        // does and nothing from the start-up.
        game->OnLevelChange.Add([this](int) { ++levelChanges; });
        grid = &LevelGrid::Open(scene(), *game);
        Frame();
    }
    // Asks the scene and not `grid`, because that pointer is not cleared when the grid closes.
    bool GridOpen() { return LevelGrid::Find(scene()) != nullptr; }

    LevelGrid* grid = nullptr;
    int levelChanges = 0;
};

struct GridCase {
    const char* name;
    int lastUnlocked;
    const char* solvedLevels;  // null: not stored
    // What cells 0 … 5 show: L(ocked), U(nlocked), S(olved).
    const char* firstSix;
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.name;
}

class GridStateTest : public LevelGridTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridStateTest, EachCellShowsItsLevelsStateAndOnlyLockedOnesRefuseAPress) {
    const GridCase& c = GetParam();
    // A null leaves the key out of the store altogether, which is a different case from an empty
    // text.
    if (c.solvedLevels != nullptr)
        store.SetString(GamePreferences::SolvedLevelsKey, c.solvedLevels);
    OpenGrid(0, c.lastUnlocked);
    ASSERT_EQ(grid->CellCount(), 48);
    std::string shown;
    for (int level = 0; level < 6; ++level) {
        const LevelState state = grid->StateShown(level);
        shown += state == LevelState::Locked ? 'L' : state == LevelState::Solved ? 'S' : 'U';
        // The button must agree with the state shown, so that a locked cell refuses a press by
        // itself.
        EXPECT_EQ(grid->CellOf(level).GetComponent<Button>()->interactable,
                  state != LevelState::Locked)
            << level;
    }
    EXPECT_EQ(shown, c.firstSix);
}

// Without stored marks, the levels below the last unlocked count as solved: 3 gives "SSSULL".
// Marks can add the last unlocked one, so "1111" gives "SSSSLL", but not open more: six marks with
// 1 unlocked still give "SSLLLL".
INSTANTIATE_TEST_SUITE_P(Progress, GridStateTest,
                         ::testing::Values(GridCase{"FirstStart", 0, nullptr, "ULLLLL"},
                                           GridCase{"BeforeTheSolvedKey", 3, nullptr, "SSSULL"},
                                           GridCase{"LastUnlockedSolvedToo", 3, "1111", "SSSSLL"},
                                           GridCase{"MarksPastTheUnlockedAreLocked", 1, "111111",
                                                    "SSLLLL"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelGridTest, FollowsAWinWhileOpen) {
    int row = 0, column = 0;
    StoreTiles(OneTurnShort(StoredSolutions(0).front(), row, column));
    OpenGrid(0, 0);
    // The winning turn is made on the board while the grid is up; the cells must follow without
    // the grid being opened again.
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    EXPECT_EQ(grid->StateShown(0), LevelState::Solved);
    // The win raises the last unlocked level from 0 to 1, so the second cell changes from locked
    // to unlocked.
    EXPECT_EQ(grid->StateShown(1), LevelState::Unlocked);
}

TEST_F(LevelGridTest, APressOnAnUnlockedCellIsOneLevelChangeAndClosesTheGrid) {
    OpenGrid(2, 9);
    // Goes through the cell's button, where other tests call Choose directly.
    Click(grid->CellOf(7));
    EXPECT_EQ(game->GetCurrentLevel(), 7);
    EXPECT_EQ(GamePreferences::CurrentLevel(), 7);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_FALSE(WantedPathLaid(board(), 7));
    EXPECT_FALSE(GridOpen());
}

TEST_F(LevelGridTest, TheLevelBeingPlayedOnlyClosesTheGridAndALockedOneDoesNothing) {
    // A known arrangement, so that the comparison at the end would reveal any shuffle.
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    OpenGrid(2, 9);
    // Index 10 is the first one past the last unlocked level, 9.
    grid->Choose(10);
    EXPECT_TRUE(GridOpen());
    grid->Choose(2);
    EXPECT_FALSE(GridOpen());
    EXPECT_EQ(levelChanges, 0);
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), PlainTiles);
}

TEST_F(LevelGridTest, AfterAWinTheChosenLevelBringsTheLevelWonAdvertisementOnce) {
    int row = 0, column = 0;
    StoreTiles(OneTurnShort(StoredSolutions(4).front(), row, column));
    OpenGrid(4, 9, true);
    grid->Close();
    Frame();
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    // Loaded after the win and before the first choice, so the advertisement is ready when that
    // level change asks for it.
    LoadLevelWonAd();
    grid = &LevelGrid::Open(scene(), *game);
    Frame();
    grid->Choose(8);
    EXPECT_EQ(LevelWonShows(), 1);
    grid = &LevelGrid::Open(scene(), *game);
    Frame();
    grid->Choose(1);
    // The second choice is a real level change too, as the count of 2 below shows, but the win's
    // one offer is already used up.
    EXPECT_EQ(LevelWonShows(), 1);
    EXPECT_EQ(levelChanges, 2);
}

struct SelectionCase {
    int columns;
    int rows;
    int selected;
};

class GridSelectionTest : public LevelGridTest,
                          public ::testing::WithParamInterface<SelectionCase> {};

// Upright the grid has rows of six; level index 20 is the third cell of the fourth row.
TEST_P(GridSelectionTest, StartsOnTheLevelBeingPlayedAndStopsAtTheEdges) {
    // All levels are unlocked, and index 20 has neighbours on every side: 20 = 3 * 6 + 2.
    OpenGrid(20, 47);
    ASSERT_EQ(grid->Columns(), 6);
    EXPECT_EQ(grid->Selection(), 20);
    // The selection has a place from the start but stays hidden until the first move.
    EXPECT_FALSE(grid->SelectionShown());
    grid->MoveSelection(GetParam().columns, GetParam().rows);
    EXPECT_EQ(grid->Selection(), GetParam().selected);
    EXPECT_TRUE(grid->SelectionShown());
}

// Column and row are each held within the grid. From column 2 of row 3, -9 columns end at 18 and
// +9 at 23, -9 rows end at 2, and 9 both ways ends at column 5 of row 7, which is 47.
INSTANTIATE_TEST_SUITE_P(Moves, GridSelectionTest,
                         ::testing::Values(SelectionCase{1, 0, 21}, SelectionCase{-1, 0, 19},
                                           SelectionCase{0, 1, 26}, SelectionCase{0, -1, 14},
                                           SelectionCase{-9, 0, 18}, SelectionCase{9, 0, 23},
                                           SelectionCase{0, -9, 2}, SelectionCase{9, 9, 47},
                                           SelectionCase{-9, -9, 0}));

TEST_F(LevelGridTest, AWideScreenHasRowsOfEight) {
    OpenGrid(20, 47, false, {1280.0f, 720.0f});
    EXPECT_EQ(grid->Columns(), 8);
    grid->MoveSelection(0, 1);
    // One row down adds the eight columns: 20 + 8 = 28.
    EXPECT_EQ(grid->Selection(), 28);
}

TEST_F(LevelGridTest, UpFromTheTopRowTheSelectionReachesTheEntriesAndChoosesThem) {
    using Entry = LevelGrid::Entry;
    OpenGrid(3, 9);
    // Level index 3 is in the top row, so one step up leaves the cells for the entries above them.
    grid->MoveSelection(0, -1);
    EXPECT_EQ(grid->SelectedEntry(), Entry::Code) << "the entry above the fourth of six";
    EXPECT_EQ(grid->Selection(), 3);
    grid->MoveSelection(-5, 0);
    EXPECT_EQ(grid->SelectedEntry(), Entry::Daily);
    grid->MoveSelection(9, -1);
    EXPECT_EQ(grid->SelectedEntry(), Entry::Share) << "the band's edges stop it";
    // Coming down lands in the column below the entry, not on the cell the selection left: Share
    // is above column 5, so the selection is now 5 and no longer 3.
    grid->MoveSelection(0, 1);
    EXPECT_EQ(grid->SelectedEntry(), std::nullopt);
    EXPECT_EQ(grid->Selection(), 5) << "back down below the entry";
    grid->MoveSelection(0, -1);
    // Sharing keeps the grid up and says it copied.
    grid->ChooseSelection();
    Frame();
    EXPECT_TRUE(GridOpen());
    // The text names the level being played, index 3 counted from 1, and not the selected cell 5.
    EXPECT_EQ(null.app.Clipboard(), "Nine Tiles \u00b7 Level 4");
    EXPECT_EQ(grid->EntryText(Entry::Share), "Share\nCopied");
    // Two steps left of Share is Code, whose choice replaces the grid with the code card and
    // leaves the level alone.
    grid->MoveSelection(-2, 0);
    grid->ChooseSelection();
    Frame();
    EXPECT_FALSE(GridOpen());
    EXPECT_NE(CodeCard::Find(scene()), nullptr);
    EXPECT_EQ(game->GetCurrentLevel(), 3);
}

TEST_F(LevelGridTest, ChoosingTheSelectionGoesThereUnlessItIsLocked) {
    OpenGrid(3, 4);
    grid->MoveSelection(1, 0);
    grid->ChooseSelection();
    EXPECT_EQ(game->GetCurrentLevel(), 4);

    grid = &LevelGrid::Open(scene(), *game);
    Frame();
    // The new grid starts on level 4, the last unlocked, so one step right selects the locked 5;
    // choosing it changes nothing and keeps the grid open.
    grid->MoveSelection(1, 0);
    grid->ChooseSelection();
    EXPECT_EQ(game->GetCurrentLevel(), 4);
    EXPECT_TRUE(GridOpen());
}

}  // namespace
}  // namespace nt::test
