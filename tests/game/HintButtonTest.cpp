#include <gtest/gtest.h>

#include "game/HintButtonController.h"
#include "solve/SolutionsManager.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

class HintButtonTest : public GameSceneTest {
  protected:
    // The game scene plus the hint button and its controller.
    void BuildHintScene(bool adsEnabled) {
        BuildScene(adsEnabled);
        button = &AddButton("hint button");
        hint = &root().CreateChild("hint").AddComponent<HintButtonController>();
        hint->hintButton = button;
        hint->gameManager = game;
        hint->tilesRenderer = &view;
        hint->adManager = adManager;
    }

    // Stores a board one turn short of a solution of level 0 and starts; the turn that
    // solves it is then `SolvingTurn()`.
    void StartOneTurnShort(bool adsEnabled) {
        StoreTiles(OneTurnShort(StoredSolutions(0).front(), shortRow, shortColumn));
        BuildHintScene(adsEnabled);
        StartScene();
    }
    Tile& ShortTile() {
        return *board().Tiles[static_cast<std::size_t>(shortRow)]
                             [static_cast<std::size_t>(shortColumn)];
    }
    // A move that keeps the board unsolved: two turns of the short tile and back to one.
    void UnsolvingMove() {
        ShortTile().RotateLeft();
        board().RotateRight(ShortTile());
        ASSERT_FALSE(game->IsLevelSolved());
    }
    // The stored solution nearest to the board, looked up independently.
    TileGrid Nearest() {
        SolutionsManager solutions(resources);
        return *solutions.GetClosestSolution(game->GetCurrentLevel(), board().Tiles);
    }

    SceneObject* button = nullptr;
    HintButtonController* hint = nullptr;
    int shortRow = 0;
    int shortColumn = 0;
};

TEST_F(HintButtonTest, ASolvedBoardWithdrawsTheButtonAndRunsNoRoutine) {
    StoreTiles(StoredSolutions(0).front());
    BuildHintScene(false);
    StartScene();
    EXPECT_FALSE(IsActive(*button));
    EXPECT_EQ(scene().Routines().Count(), 0u);
}

TEST_F(HintButtonTest, WithAdsOffTheButtonIsOfferedAtOnceAndAPressShowsTheHintAtOnce) {
    StartOneTurnShort(false);
    EXPECT_TRUE(IsActive(*button));
    EXPECT_EQ(scene().Routines().Count(), 0u);

    Click(*button);
    EXPECT_EQ(view.Count("ShowHint"), 1u);
    EXPECT_TRUE(SameArrangement(*view.lastHint, Nearest()));
    EXPECT_FALSE(IsActive(*button));
    Click(*button);  // withdrawn: a second press does nothing
    EXPECT_EQ(view.Count("ShowHint"), 1u);
    EXPECT_TRUE(adService.created.empty());

    UnsolvingMove();
    EXPECT_TRUE(IsActive(*button));
    board().RotateRight(ShortTile());  // solves
    EXPECT_FALSE(IsActive(*button));
}

TEST_F(HintButtonTest, IsOfferedForAnUnmatchedEdgeAndForAValidBoardWithAnUnmetConstraint) {
    // A solution of another level that misses level 0's path: valid, but unsolved here.
    std::optional<TileGrid> validUnsolved;
    for (const TileGrid& grid : StoredSolutions(1)) {
        Board candidate(CopyGrid(grid));
        if (!Solves(candidate, 0)) {
            validUnsolved = grid;
            break;
        }
    }
    ASSERT_TRUE(validUnsolved.has_value());
    int row = 0, column = 0;
    const TileGrid unmatched = OneTurnShort(StoredSolutions(0).front(), row, column);
    ASSERT_FALSE(Board(CopyGrid(unmatched)).IsValid());

    for (const TileGrid* grid : std::array<const TileGrid*, 2>{&unmatched, &*validUnsolved}) {
        StoreTiles(*grid);
        BuildHintScene(false);
        StartScene();
        EXPECT_TRUE(IsActive(*button));
    }
}

TEST_F(HintButtonTest, WithAdsOnTheButtonWaitsForTheHintAdvertisementPollingOnceASecond) {
    StartOneTurnShort(true);
    // No hint advertisement has loaded at the start of the game.
    EXPECT_FALSE(IsActive(*button));
    EXPECT_EQ(scene().Routines().Count(), 1u);

    // Steps that add up exactly in binary, so the check falls due at 1.0 s and not later.
    Frame(0.25);
    LoadHintAd();
    Frame(0.5);  // 0.75 s: the next check is not due yet
    EXPECT_FALSE(IsActive(*button));
    Frame(0.25);  // 1.0 s
    EXPECT_TRUE(IsActive(*button));
    EXPECT_EQ(scene().Routines().Count(), 0u);

    // Once loaded, a board change offers it at once.
    UnsolvingMove();
    EXPECT_TRUE(IsActive(*button));
}

TEST_F(HintButtonTest, AHintAdvertisementThatNeverLoadsKeepsOneRoutinePolling) {
    StartOneTurnShort(true);
    for (int second = 0; second < 10; ++second)
        Frame(1.0);
    EXPECT_FALSE(IsActive(*button));
    EXPECT_EQ(scene().Routines().Count(), 1u);
    // A board change replaces the routine rather than adding one.
    UnsolvingMove();
    UnsolvingMove();
    EXPECT_EQ(scene().Routines().Count(), 1u);
    Frame(1.0);
    EXPECT_FALSE(IsActive(*button));
}

TEST_F(HintButtonTest, APressShowsTheAdvertisementAndTheHintOnlyAfterItCloses) {
    StartOneTurnShort(true);
    LoadHintAd();
    UnsolvingMove();
    ASSERT_TRUE(IsActive(*button));
    FakeInterstitialAd* shown = adService.Latest(HintUnit);

    Click(*button);
    EXPECT_EQ(shown->shows, 1);
    EXPECT_FALSE(IsActive(*button));
    EXPECT_EQ(view.Count("ShowHint"), 0u);

    shown->Close();
    EXPECT_EQ(view.Count("ShowHint"), 1u);
    EXPECT_TRUE(SameArrangement(*view.lastHint, Nearest()));

    // The fresh hint advertisement loads, but only a board change offers the button again.
    FakeInterstitialAd* fresh = adService.Latest(HintUnit);
    ASSERT_NE(fresh, shown);
    fresh->FinishLoading();
    Frame(2.0);
    EXPECT_FALSE(IsActive(*button));
    UnsolvingMove();
    EXPECT_TRUE(IsActive(*button));
}

TEST_F(HintButtonTest, TheHintAfterTheAdvertisementIsTheOneNearestWhenItCloses) {
    StartOneTurnShort(true);
    LoadHintAd();
    UnsolvingMove();
    FakeInterstitialAd* shown = adService.Latest(HintUnit);
    Click(*button);
    // The board changes while the advertisement is up (a level change behind it).
    game->NextLevel();
    shown->Close();
    ASSERT_EQ(view.Count("ShowHint"), 1u);
    EXPECT_TRUE(SameArrangement(*view.lastHint, Nearest()));
}

struct BrokenSolutions {
    const char* name;
    bool missing;
    std::vector<std::uint8_t> bytes;
};

class BrokenSolutionsTest : public HintButtonTest,
                            public ::testing::WithParamInterface<BrokenSolutions> {};

TEST_P(BrokenSolutionsTest, KeepTheButtonInactiveAndLogOneErrorForTheLevel) {
    const BrokenSolutions& c = GetParam();
    const std::string path = SolutionsManager::ResourcePath(0);
    if (c.missing)
        resources.Hide(path);
    else
        resources.Replace(path, c.bytes);
    StartOneTurnShort(false);
    UnsolvingMove();
    UnsolvingMove();

    EXPECT_FALSE(IsActive(*button));
    Click(*button);
    EXPECT_EQ(view.Count("ShowHint"), 0u);
    const std::vector<std::string> errors = null.log.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    EXPECT_EQ(resources.loads[path], 1);  // known to be broken, it is not read again

    // Another level with its solutions in order offers the button as usual.
    game->NextLevel();
    EXPECT_TRUE(IsActive(*button));
}

// Byte 0x13 is type 4 (bridge) at rotation 3, which a bridge never takes; 0xFF is no type.
INSTANTIATE_TEST_SUITE_P(
    Resources, BrokenSolutionsTest,
    ::testing::Values(BrokenSolutions{"Missing", true, {}}, BrokenSolutions{"Empty", false, {}},
                      BrokenSolutions{"ShorterThanARecord", false, {1, 2, 3}},
                      BrokenSolutions{"NoSuchTile", false, {0, 0, 0, 0, 0xFF, 0, 0, 0, 0}},
                      BrokenSolutions{"NoSuchRotation", false, {0, 0, 0, 0, 0x13, 0, 0, 0, 0}},
                      BrokenSolutions{
                          "NineTurnsAreNotTheTileSet", false, {0, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nt::test
