// A component that misses a collaborator the scene should have set says so, in one error line
// at its start, instead of quietly going without the feature.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/HintButtonController.h"
#include "game/LevelBaker.h"
#include "tests/view/ViewFixture.h"
#include "view/BoardCursor.h"
#include "view/GameControls.h"
#include "view/MusicController.h"

namespace nt::test {
namespace {

struct WiringCase {
    const char* name;
    // Adds the component to `part` with everything wired but what the case leaves out.
    std::function<void(SceneObject& part, GameManager& manager, TilesRenderer& renderer)> add;
    std::vector<std::string> lines;
};

void PrintTo(const WiringCase& c, std::ostream* out) {
    *out << c.name;
}

class WiringTest : public BoardViewTest, public ::testing::WithParamInterface<WiringCase> {};

TEST_P(WiringTest, AMissingCollaboratorIsOneErrorLineAtStart) {
    StartBoard();
    ASSERT_TRUE(null.log.Errors().empty());
    SceneObject& part = root().CreateChild("part");
    GetParam().add(part, *manager, *renderer);
    Frames(3);
    // The lines of the component's object (the hint's missing solutions file says its own).
    std::vector<std::string> lines;
    for (const std::string& line : null.log.Errors()) {
        if (line.starts_with("part: "))
            lines.push_back(line);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

const WiringCase kWiringCases[] = {
    {"BakerWithoutGameManager",
     [](SceneObject& part, GameManager&, TilesRenderer&) { part.AddComponent<LevelBaker>(); },
     {"part: no gameManager is set, so no generated level is made ahead"}},
    {"CursorWithoutBoard",
     [](SceneObject& part, GameManager&, TilesRenderer&) { part.AddComponent<BoardCursor>(); },
     {"part: no tilesRenderer is set, so the board cursor is never shown"}},
    {"ControlsWithoutCursorOrButtons",
     [](SceneObject& part, GameManager&, TilesRenderer&) { part.AddComponent<GameControls>(); },
     {"part: no cursor is set, so keys and the controller do not play on the board",
      "part: no gameManager is set, so keys do not open the calendar or share a result",
      "part: no buttons is set, so keys and the controller press none of the game's buttons"}},
    {"HintWithoutButton",
     [](SceneObject& part, GameManager& manager, TilesRenderer& renderer) {
         auto& hint = part.AddComponent<HintButtonController>();
         hint.gameManager = &manager;
         hint.tilesRenderer = &renderer;
     },
     {"part: no hintButton is set, so no hint can be asked for"}},
    {"MusicWithoutClips",
     [](SceneObject& part, GameManager&, TilesRenderer&) { part.AddComponent<MusicController>(); },
     {"part: no audioClips is set, so no music plays"}},
};

INSTANTIATE_TEST_SUITE_P(Components, WiringTest, ::testing::ValuesIn(kWiringCases), CaseName{});

}  // namespace
}  // namespace nt::test
