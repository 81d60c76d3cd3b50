/*
 * Runs the previous and next buttons and the level number in a full game scene. Each test stores
 * its progress first, then builds and starts the scene, and afterwards compares button visibility
 * and label text with the game manager's level. Stored levels count from 0 while the label counts
 * from 1. Below full progress the buttons stop at the first and the last unlocked level; with all
 * 48 levels unlocked they wrap around.
 */
#include <gtest/gtest.h>

#include "game/LevelButtonsController.h"
#include "game/LevelNumber.h"
#include "levels/LevelColors.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {

// Colours compare channel by channel in failure messages.
inline bool operator==(const Color& a, const Color& b) {
    // The comparison is exact, without a tolerance, and alpha counts too.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

namespace {

class LevelNavigationTest : public GameSceneTest {
  protected:
    // The game scene plus both level buttons, their controller and the level number.
    void StartNavigation(int level, int lastUnlocked) {
        // Progress has to be in the store before the scene starts, because the game takes its
        // level from there. The components are wired before StartScene for the same reason: they
        // find their game manager and buttons already set when they start.
        store.SetInt(GamePreferences::CurrentLevelKey, level);
        store.SetInt(GamePreferences::LastUnlockedLevelKey, lastUnlocked);
        BuildScene(false);
        previous = &AddButton("previous");
        next = &AddButton("next");
        auto& controller = root().CreateChild("levels").AddComponent<LevelButtonsController>();
        controller.gameManager = game;
        controller.previousLevelButton = previous;
        controller.nextLevelButton = next;
        SceneObject& numberObject = root().CreateChild("number");
        label = &numberObject.AddComponent<TextLabel>();
        numberObject.AddComponent<LevelNumber>().GameManager = game;
        StartScene();
    }

    // Null until StartNavigation fills them. They point at objects inside the scene, so they are
    // of no use once those are destroyed.
    SceneObject* previous = nullptr;
    SceneObject* next = nullptr;
    TextLabel* label = nullptr;
};

struct NavigationCase {
    int level;
    int lastUnlocked;
    bool previousActive;
    bool nextActive;
    const char* text;
};

class NavigationTableTest : public LevelNavigationTest,
                            public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(NavigationTableTest, ButtonsAndNumberFollowTheStoredProgress) {
    const NavigationCase& c = GetParam();
    StartNavigation(c.level, c.lastUnlocked);
    EXPECT_EQ(IsActive(*previous), c.previousActive);
    EXPECT_EQ(IsActive(*next), c.nextActive);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, LevelColorProvider::GetLevelColor(c.level));
}

// At level 5 of 5 next is hidden, since level 6 is still locked, while at 3 of 5 both buttons
// show. Level 0 hides previous until index 47 is unlocked.
INSTANTIATE_TEST_SUITE_P(Progress, NavigationTableTest,
                         ::testing::Values(NavigationCase{0, 0, false, false, "1"},
                                           NavigationCase{5, 5, true, false, "6"},
                                           NavigationCase{3, 5, true, true, "4"},
                                           NavigationCase{0, 1, false, true, "1"},
                                           NavigationCase{16, 20, true, true, "17"},
                                           // Every level unlocked: the levels form a ring.
                                           NavigationCase{0, 47, true, true, "1"},
                                           NavigationCase{47, 47, true, true, "48"},
                                           NavigationCase{33, 47, true, true, "34"},
                                           // Stored past the end reads as every level.
                                           NavigationCase{0, 90, true, true, "1"}));

TEST_F(LevelNavigationTest, SolvingTheLastUnlockedLevelOffersNextAtOnce) {
    int row = 0, column = 0;
    // The tiles are stored one turn short of a solution, and the helper reports which tile to
    // turn. This has to happen before the start, which restores them.
    StoreTiles(OneTurnShort(StoredSolutions(0).front(), row, column));
    StartNavigation(0, 0);
    ASSERT_FALSE(IsActive(*next));
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    // No frame and no level change lie between the winning turn and this check, so the button has
    // to react to the unlocking itself.
    EXPECT_TRUE(IsActive(*next));
    EXPECT_FALSE(IsActive(*previous));

    Click(*next);
    EXPECT_EQ(game->GetCurrentLevel(), 1);
    EXPECT_EQ(label->text, "2");
    EXPECT_TRUE(IsActive(*previous));
    EXPECT_FALSE(IsActive(*next));
    Click(*next);  // withdrawn at the last unlocked level
    EXPECT_EQ(game->GetCurrentLevel(), 1);
    Click(*previous);
    EXPECT_EQ(game->GetCurrentLevel(), 0);
    EXPECT_EQ(label->text, "1");
}

TEST_F(LevelNavigationTest, WithEveryLevelUnlockedTheButtonsWrapAroundTheRing) {
    StartNavigation(47, 47);
    // From 47 next leads to 0 and previous leads back to 47, shown as 48.
    Click(*next);
    EXPECT_EQ(game->GetCurrentLevel(), 0);
    EXPECT_EQ(label->text, "1");
    Click(*previous);
    EXPECT_EQ(game->GetCurrentLevel(), 47);
    EXPECT_EQ(label->text, "48");
    EXPECT_EQ(label->color, LevelColorProvider::ColorHard);
}

TEST_F(LevelNavigationTest, DestroyedControllersNoLongerFollowTheGameManager) {
    StartNavigation(3, 5);
    auto* controller = root().GetComponentInChildren<LevelButtonsController>();
    scene().Destroy(controller->GetObject());
    scene().Destroy(label->GetObject());
    Frame();
    game->NextLevel();  // would reach the destroyed components if they stayed subscribed
    // The button outlives its controller. Level 5 is unlocked, so a click still handled would move
    // the game from 4 to 5.
    Click(*next);
    EXPECT_EQ(game->GetCurrentLevel(), 4);
}

}  // namespace
}  // namespace nt::test
