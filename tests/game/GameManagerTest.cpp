/*
 * Runs the game manager through real frames on the null platform and checks what reaches the
 * store, the recording view, the analytics journal and the scripted ads. What a start-up should
 * restore goes into the store first, since the manager reads it in the first frame; BuildScene,
 * extra listeners and StartScene follow in that order. Moves then go through the board, so that
 * its change event carries them to the manager. Random boards come from the fixture's fixed seed,
 * and tests that need a certain shuffle reseed right before the level change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "levels/Level.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/LevelCases.h"

namespace nt::test {
namespace {

using GameManagerTest = GameSceneTest;

// ---- start-up ----

TEST_F(GameManagerTest, ASavedSolvedBoardComesUpLockedWithoutAnimationAndReportsNothing) {
    const TileGrid solution = StoredSolutions(0).front();
    // Stored before the scene exists, because the game manager restores the arrangement in its
    // creation phase, which runs in the first frame.
    StoreTiles(solution);
    BuildScene();
    StartScene();

    EXPECT_TRUE(SameArrangement(board().Tiles, solution));
    // The whole list is compared, so a second lock or an unlock fails too. A winning move gives
    // Lock(true) instead.
    EXPECT_EQ(view.calls, std::vector<std::string>{"Lock(false)"});
    EXPECT_TRUE(analytics.entries.empty());
    EXPECT_EQ(WinSoundsPlayed(), 0);
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);

    // Nothing was armed by the restored win: a loaded level-won advertisement stays unshown.
    LoadLevelWonAd();
    game->NextLevel();
    EXPECT_EQ(LevelWonShows(), 0);
}

TEST_F(GameManagerTest, ASavedUnsolvedBoardComesUpUnlockedAsStored) {
    int row = 0, column = 0;
    // OneTurnShort fills `row` and `column` with the place of the tile that is a turn away; this
    // test has no use for them.
    const TileGrid shortOfSolved = OneTurnShort(StoredSolutions(0).front(), row, column);
    StoreTiles(shortOfSolved);
    BuildScene();
    StartScene();

    EXPECT_TRUE(SameArrangement(board().Tiles, shortOfSolved));
    EXPECT_FALSE(game->IsLevelSolved());
    // An unsolved start asks nothing of the view, not even an Unlock.
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(GameManagerTest, NothingStoredGivesARandomBoardOfTheTileSetAtTheFirstLevel) {
    BuildScene();
    StartScene();
    EXPECT_EQ(game->GetCurrentLevel(), 0);
    std::map<TileType, int> counts;
    for (const auto& row : board().Tiles) {
        for (const auto& tile : row)
            ++counts[tile->Type];
    }
    // Nine tiles in all: 3 + 2 + 2 + 1 + 1. Comparing whole maps also catches a tile type that
    // does not belong to the set.
    EXPECT_EQ(counts, (std::map<TileType, int>{{TileType::Turn, 3},
                                               {TileType::Pass, 2},
                                               {TileType::Fork, 2},
                                               {TileType::Crossing, 1},
                                               {TileType::Bridge, 1}}));
}

TEST_F(GameManagerTest, AStoredLevelOutsideTheCatalogueStartsAtTheFirstLevel) {
    // Level indices run from 0 to 47, so -1 is just below the first, 48 just past the last and
    // 1000 far outside. The rounds share one store, so each writes its bad value again before it
    // builds a new scene.
    for (const int stored : {-1, 48, 1000}) {
        SCOPED_TRACE(stored);
        store.SetInt(GamePreferences::CurrentLevelKey, stored);
        BuildScene();
        StartScene();
        EXPECT_EQ(game->GetCurrentLevel(), 0);
        EXPECT_EQ(GamePreferences::CurrentLevel(), 0);
        EXPECT_NO_THROW(game->IsLevelSolved());
    }
}

// Needs no scene: both functions are static and read the store that the fixture's constructor
// attached.
TEST_F(GameManagerTest, AStoredLastUnlockedLevelOutsideTheCatalogueReadsClamped) {
    struct Case {
        int stored;
        int reads;
        bool allUnlocked;
    };
    // -3 is raised to 0 and 60 lowered to 47. 47 is the last index, so it means that all levels
    // are unlocked; 46 is one short of that and passes through unchanged.
    for (const Case& c :
         {Case{-3, 0, false}, Case{60, 47, true}, Case{47, 47, true}, Case{46, 46, false}}) {
        SCOPED_TRACE(c.stored);
        store.SetInt(GamePreferences::LastUnlockedLevelKey, c.stored);
        EXPECT_EQ(GameManager::LastUnlockedLevel(), c.reads);
        EXPECT_EQ(GameManager::AllLevelsUnlocked(), c.allUnlocked);
    }
}

TEST_F(GameManagerTest, TheBackKeyQuitsInTheFrameItGoesDown) {
    StoreTiles(StoredSolutions(0).front());  // a locked board does not hold it back
    BuildScene();
    StartScene();
    Frame(0.1);
    EXPECT_FALSE(null.app.QuitRequested());
    // Queued before the frame runs; the quit must be requested after that single frame, with no
    // second key event.
    null.events.Push(KeyEvent{KeyCode::Back, true, false});
    Frame(0.1);
    EXPECT_TRUE(null.app.QuitRequested());
}

// ---- solving a level ----

class SolveTest : public GameSceneTest, public ::testing::WithParamInterface<WinCase> {};

// Follows one winning turn through its effects: report, unlock, sound, lock, saved tiles and the
// armed advertisement. The WinCase chooses the level, the last unlocked level and the sound
// setting.
TEST_P(SolveTest, TheSolvingMoveReportsUnlocksPlaysLocksArmsAndSaves) {
    const WinCase& c = GetParam();
    store.SetInt(GamePreferences::CurrentLevelKey, c.level);
    store.SetInt(GamePreferences::LastUnlockedLevelKey, c.lastUnlocked);
    // Four changes are already counted, so the solving turn is the fifth and the report must carry
    // board_changes 5.
    store.SetInt(GamePreferences::CurrentLevelBoardChangesKey, 4);
    store.SetInt(GamePreferences::SoundOnKey, c.soundOn);
    int row = 0, column = 0;
    StoreTiles(OneTurnShort(StoredSolutions(c.level).front(), row, column));
    BuildScene();
    int raises = 0;
    // Added before the first frame, so a raise during start-up would be counted as well.
    game->OnLastUnlockedLevelChange.Add([&raises] { ++raises; });
    StartScene();
    ASSERT_FALSE(game->IsLevelSolved());

    // `row` and `column` come from OneTurnShort: one right turn of that tile solves the level. It
    // is made through the board, since a turn of the tile itself raises no board change.
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);

    ASSERT_TRUE(game->IsLevelSolved());
    ASSERT_EQ(analytics.entries.size(), 1u);
    EXPECT_EQ(analytics.entries[0].event, "level_complete");
    // Reports count levels from 1, the store from 0.
    EXPECT_EQ(analytics.entries[0].levelNumber, c.level + 1);
    EXPECT_EQ(analytics.entries[0].parameters, (AnalyticsParameters{{"board_changes", 5}}));
    EXPECT_EQ(GamePreferences::LastUnlockedLevel(), c.lastUnlockedAfter);
    EXPECT_EQ(raises, c.Unlocks() ? 1 : 0);
    EXPECT_EQ(WinSoundsPlayed(), c.soundOn == 1 ? 1 : 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"Lock(true)"});
    // Reads the tiles back from the store, so a win whose last turn was not saved fails here.
    EXPECT_TRUE(SameArrangement(*GamePreferences::Tiles(), board().Tiles));

    // The win armed the level-won advertisement for the next level change.
    LoadLevelWonAd();
    game->NextLevel();
    EXPECT_EQ(LevelWonShows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveTest, WinCases, WinCaseName);

TEST_F(GameManagerTest, AnUnsolvingMoveUnlocksTheViewAndSavesTheTiles) {
    BuildScene();
    StartScene();
    Tile& shortTile = ArrangeOneTurnShort(board(), StoredSolutions(0).front());
    // The tile stands one right turn from solved. Turning it left by itself, unheard by the board,
    // makes that two; the right turn through the board brings it back to one. The manager hears
    // exactly one move, and that move ends unsolved.
    shortTile.RotateLeft();
    board().RotateRight(shortTile);
    ASSERT_FALSE(game->IsLevelSolved());
    EXPECT_EQ(view.calls, std::vector<std::string>{"Unlock"});
    EXPECT_TRUE(SameArrangement(*GamePreferences::Tiles(), board().Tiles));
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
}

// ---- level changes ----

class LevelMoveTest : public GameSceneTest, public ::testing::WithParamInterface<RingCase> {};

// Both listeners write to one journal, which makes the order of the level event and the board
// changes visible.
TEST_P(LevelMoveTest, MovesWrapAroundTheRingAndAnnounceTheNewLevelBeforeShuffling) {
    const RingCase& c = GetParam();
    store.SetInt(GamePreferences::CurrentLevelKey, c.from);
    // A count of 9 from the old level must already be 0 when the level event is heard.
    store.SetInt(GamePreferences::CurrentLevelBoardChangesKey, 9);
    BuildScene();
    StartScene();
    std::vector<std::string> journal;
    // Notes what the preferences hold at the moment of the event, so storing the level or clearing
    // the count too late shows up in the text.
    game->OnLevelChange.Add([&journal](int level) {
        journal.push_back("level " + std::to_string(level) + " stored " +
                          std::to_string(GamePreferences::CurrentLevel()) + " count " +
                          std::to_string(GamePreferences::BoardChanges()));
    });
    board().OnBoardChange.Add([&journal] { journal.push_back("board"); });

    c.next ? game->NextLevel() : game->PreviousLevel();

    EXPECT_EQ(game->GetCurrentLevel(), c.to);
    // One entry for the level and at least one for a shuffle.
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[0],
              "level " + std::to_string(c.to) + " stored " + std::to_string(c.to) + " count 0");
    // Whatever follows the first entry must be "board", which rules out a second level event. Each
    // shuffle also counts as a board change: three journal entries mean two shuffles and a stored
    // count of 2.
    const auto shuffles = static_cast<long>(journal.size()) - 1;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "board"), shuffles);
    EXPECT_EQ(GamePreferences::BoardChanges(), shuffles);
    // The reset leaves none of the level's wanted paths laid.
    EXPECT_FALSE(WantedPathLaid(board(), c.to));
}

INSTANTIATE_TEST_SUITE_P(Ring, LevelMoveTest, RingCases);

class LevelStartTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelStartTest, TheStartIsReportedAtTheBoardChangeThatFindsTheCountAtOne) {
    // Level index 1 wants a path from the dog to the cat; some shuffles lay it, so a reset
    // takes one shuffle or more depending on the draws.
    const int shuffles = GetParam();
    BuildScene();
    StartScene();
    // Works on a copy, so the live board keeps its tiles. It must stay right before NextLevel, as
    // random draws in between would change how many shuffles the reset takes.
    ASSERT_TRUE(SeedResetTaking(CopyGrid(board().Tiles), 1, shuffles));
    game->NextLevel();
    EXPECT_EQ(GamePreferences::BoardChanges(), shuffles);
    // The second shuffle of a reset finds the count at 1 and reports the start.
    EXPECT_EQ(analytics.Named("level_start").size(), shuffles >= 2 ? 1u : 0u);

    // The player's first move (leaving the board one turn short of solved) reports the
    // start only when the reset did not.
    Tile& shortTile = ArrangeOneTurnShort(board(), StoredSolutions(1).front());
    // An unsolving move, made of one unheard left turn and one heard right turn. After one shuffle
    // it finds the count at 1 and reports the start; after two it finds 2, and the reset has
    // already reported it. Both cases end with one report.
    shortTile.RotateLeft();
    board().RotateRight(shortTile);
    ASSERT_FALSE(game->IsLevelSolved());
    auto starts = analytics.Named("level_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].levelNumber, 2);
    EXPECT_TRUE(starts[0].parameters.empty());

    // The winning move: its count includes the shuffles, and no further start is reported.
    board().RotateRight(shortTile);
    const auto completes = analytics.Named("level_complete");
    ASSERT_EQ(completes.size(), 1u);
    // The two extra changes are the unsolving move and the winning one, so two shuffles give 4.
    EXPECT_EQ(completes[0].parameters, (AnalyticsParameters{{"board_changes", shuffles + 2}}));
    EXPECT_EQ(analytics.Named("level_start").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shuffles, LevelStartTest, ::testing::Values(1, 2),
                         ::testing::PrintToStringParamName());

// A first start makes no reset, so the count begins at 0. The first move finds 0 and reports
// nothing; the second finds 1 and reports level 1.
TEST_F(GameManagerTest, OnTheFirstRunTheSecondMoveReportsTheStart) {
    BuildScene();
    StartScene();
    Tile& shortTile = ArrangeOneTurnShort(board(), StoredSolutions(0).front());
    shortTile.RotateLeft();
    board().RotateRight(shortTile);
    EXPECT_TRUE(analytics.Named("level_start").empty());
    shortTile.RotateLeft();
    board().RotateRight(shortTile);
    ASSERT_EQ(analytics.Named("level_start").size(), 1u);
    EXPECT_EQ(analytics.Named("level_start")[0].levelNumber, 1);
}

class LevelWonAdTest : public GameSceneTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether an advertisement is loaded when the first level change comes. If none
// is, the arming is dropped and not kept for the next change.
TEST_P(LevelWonAdTest, IsOfferedAtTheFirstLevelChangeAfterTheWinOnly) {
    const bool readyAtFirstChange = GetParam();
    int row = 0, column = 0;
    StoreTiles(OneTurnShort(StoredSolutions(0).front(), row, column));
    BuildScene();
    StartScene();
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    ASSERT_TRUE(game->IsLevelSolved());

    if (readyAtFirstChange)
        LoadLevelWonAd();
    game->NextLevel();
    EXPECT_EQ(LevelWonShows(), readyAtFirstChange ? 1 : 0);
    if (readyAtFirstChange)
        adService.Latest(LevelWonUnit)->Close();  // the ad manager loads a fresh one
    // Ready now, but the arming was used up (or dropped) by the first change.
    LoadLevelWonAd();
    // A step back is a level change too, yet the total must stay as it was: 1 stays 1 and 0 stays
    // 0.
    game->PreviousLevel();
    EXPECT_EQ(LevelWonShows(), readyAtFirstChange ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Readiness, LevelWonAdTest, ::testing::Bool(),
                         ::testing::PrintToStringParamName());

// ---- the two levels whose constraints all forbid paths ----

class ForbiddenPathsLevelTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ForbiddenPathsLevelTest, ASolvingShuffleCompletesTheLevelDuringTheChange) {
    const int level = GetParam();
    // The rest of the test depends on this. A level that wants a path is shuffled until none of
    // its wanted paths is laid; with nothing but forbidden paths the first shuffle stands, even
    // when it solves the level.
    for (const auto& constraint : Level::Get(level))
        ASSERT_EQ(constraint->Type, ConstraintType::PathNotExists);

    // Tiles and seed belong together: shuffling these tiles right after this seed gives a solved
    // board.
    const auto shuffle = FindSolvingShuffle(level);
    ASSERT_TRUE(shuffle.has_value());

    store.SetInt(GamePreferences::CurrentLevelKey, level - 1);
    // The level itself is the last one unlocked, so its win must unlock the next: for index 22 the
    // value goes from 22 to 23.
    store.SetInt(GamePreferences::LastUnlockedLevelKey, level);
    StoreTiles(shuffle->tiles);
    BuildScene();
    int unlocks = 0;
    game->OnLastUnlockedLevelChange.Add([&unlocks] { ++unlocks; });
    StartScene();
    // If the stored board already solved the level before, the effects counted below could not be
    // put down to the change.
    ASSERT_FALSE(game->IsLevelSolved());
    // Loaded beforehand, because the win and the showing both happen inside NextLevel.
    LoadLevelWonAd();

    // Seeded after the first frame and directly before the change, so that the shuffle gets the
    // first draws of this seed.
    Board::SeedRandom(shuffle->seed);
    game->NextLevel();

    EXPECT_TRUE(game->IsLevelSolved());
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);  // one shuffle, though it solved the level
    const auto completes = analytics.Named("level_complete");
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(completes[0].levelNumber, level + 1);
    EXPECT_EQ(completes[0].parameters, (AnalyticsParameters{{"board_changes", 1}}));
    EXPECT_EQ(GamePreferences::LastUnlockedLevel(), level + 1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(WinSoundsPlayed(), 1);
    EXPECT_EQ(view.calls.back(), "Lock(true)");
    // The advertisement armed by that shuffle is shown at the end of the same change.
    EXPECT_EQ(LevelWonShows(), 1);
}

// Shown to the player as levels 23 and 27.
INSTANTIATE_TEST_SUITE_P(Levels, ForbiddenPathsLevelTest, ::testing::Values(22, 26),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace nt::test
