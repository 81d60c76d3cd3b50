/*
 * Checks when the rate button is shown and what pressing it does, in a full game scene over the
 * null platform. StartRate stores the progress, builds the scene, configures the controller and
 * only then starts it, and the tests look at the button's active state. One test solves a level in
 * the running scene, and another compares the opened pages with the store settings.
 */
#include <gtest/gtest.h>

#include "game/RateButtonController.h"
#include "game/StoreSettings.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

struct RateCase {
    bool buttonEnabled;
    int firstLevelNumber;
    int lastUnlocked;
    bool active;
};

class RateButtonTest : public GameSceneTest, public ::testing::WithParamInterface<RateCase> {
  protected:
    // The order matters: the stored progress and the controller's fields must be in place before
    // StartScene, so that the controller starts with them.
    RateButtonController& StartRate(int lastUnlocked, bool enabled = true, int first = 8) {
        store.SetInt(GamePreferences::LastUnlockedLevelKey, lastUnlocked);
        BuildScene(false);
        button = &AddButton("rate");
        auto& rate = button->AddComponent<RateButtonController>();
        rate.gameManager = game;
        rate.buttonEnabled = enabled;
        rate.firstLevelNumber = first;
        StartScene();
        return rate;
    }

    SceneObject* button = nullptr;
};

TEST_P(RateButtonTest, IsOfferedFromTheThresholdOnWhenEnabled) {
    const RateCase& c = GetParam();
    StartRate(c.lastUnlocked, c.buttonEnabled, c.firstLevelNumber);
    EXPECT_EQ(IsActive(*button), c.active);
}

// The threshold is inclusive: with 8, level 7 is too early and 8 is enough. A disabled button
// stays hidden even at 47.
INSTANTIATE_TEST_SUITE_P(Thresholds, RateButtonTest,
                         ::testing::Values(RateCase{true, 8, 0, false}, RateCase{true, 8, 7, false},
                                           RateCase{true, 8, 8, true}, RateCase{true, 8, 30, true},
                                           RateCase{false, 8, 47, false},
                                           RateCase{true, 0, 0, true}));

TEST(RateButtonDefaults, AreEnabledFromLevelIndexEight) {
    const RateButtonController rate;
    EXPECT_TRUE(rate.buttonEnabled);
    EXPECT_EQ(rate.firstLevelNumber, 8);
}

TEST_F(RateButtonTest, SolvingTheLevelShownAsEightOffersItAtOnce) {
    int row = 0, column = 0;
    store.SetInt(GamePreferences::CurrentLevelKey, 7);
    // One right turn at the row and column filled in here completes the level.
    StoreTiles(OneTurnShort(StoredSolutions(7).front(), row, column));
    StartRate(7);
    ASSERT_FALSE(IsActive(*button));
    board().RotateRight(
        *board().Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    // The scene isn't rebuilt, so the button has to react to the solved level itself.
    EXPECT_TRUE(IsActive(*button));
}

TEST_F(RateButtonTest, EachPressOpensTheStorePage) {
    StartRate(10);
    Click(*button);
    Click(*button);
    const std::string page = std::string("https://") + store_settings::Host +
                             "/store/apps/details?id=" + store_settings::AppId;
    EXPECT_EQ(RateButtonController::StorePageUrl(), page);
    EXPECT_EQ(null.app.OpenedUrls(), (std::vector<std::string>{page, page}));
    EXPECT_TRUE(IsActive(*button));
}

}  // namespace
}  // namespace nt::test
