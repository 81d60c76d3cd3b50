#include <gtest/gtest.h>

#include <string>

#include "game/AwaitedResource.h"
#include "game/HintButtonController.h"
#include "game/MovesLabel.h"
#include "solve/SolutionsManager.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

// Solutions on their way (a page fetches them after its first frame): the hint and the par
// wait for them quietly, and take them up once they are in; ones that never come are
// reported as missing once the wait ends.
struct Arrival {
    const char* name;
    bool arrives;
};

class AwaitedSolutionsTest : public GameSceneTest, public ::testing::WithParamInterface<Arrival> {
  protected:
    void Build() {
        int row = 0;
        int column = 0;
        StoreTiles(OneTurnShort(StoredSolutions(0).front(), row, column));
        BuildScene(false);
        button = &AddButton("hint button");
        auto& hint = root().CreateChild("hint").AddComponent<HintButtonController>();
        hint.hintButton = button;
        hint.gameManager = game;
        hint.tilesRenderer = &view;
        SceneObject& number = root().CreateChild("number");
        SceneObject& line = number.CreateChild("moves line");
        line.CreateChild("moves").AddComponent<TextLabel>();
        line.CreateChild("par").AddComponent<TextLabel>();
        moves = &line.AddComponent<MovesLabel>();
        moves->gameManager = game;
    }

    SceneObject* button = nullptr;
    MovesLabel* moves = nullptr;
};

TEST_P(AwaitedSolutionsTest, TheHintAndTheParWaitWithoutAnErrorAndTakeThemUpWhenTheWaitEnds) {
    const std::string path = SolutionsManager::ResourcePath(0);
    resources.Hide(path);
    resources.awaited.insert(path);
    Build();
    StartScene();
    for (int look = 0; look < 3; ++look) {
        EXPECT_FALSE(IsActive(*button));
        EXPECT_EQ(moves->ParShown(), "");
        Frame(AwaitedResourcePollSeconds);
    }
    EXPECT_EQ(null.log.Errors().size(), 0u);

    resources.awaited.erase(path);
    if (GetParam().arrives)
        resources.replaced.erase(path);
    Frame(AwaitedResourcePollSeconds);
    if (GetParam().arrives) {
        // The par in the frame that finds them, the hint's check in the next, so no one frame
        // does both.
        EXPECT_EQ(moves->ParShown().rfind("Par ", 0), 0u) << moves->ParShown();
        EXPECT_FALSE(IsActive(*button));
    }
    Frame();
    if (GetParam().arrives) {
        EXPECT_TRUE(IsActive(*button));
        EXPECT_EQ(moves->ParShown().rfind("Par ", 0), 0u) << moves->ParShown();
        EXPECT_EQ(null.log.Errors().size(), 0u);
    } else {
        EXPECT_FALSE(IsActive(*button));
        EXPECT_EQ(moves->ParShown(), "");
        const std::vector<std::string> errors = null.log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Solutions, AwaitedSolutionsTest,
                         ::testing::Values(Arrival{"Arrive", true}, Arrival{"NeverCome", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace nt::test
