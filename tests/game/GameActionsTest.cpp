// The game's actions as presses of its buttons: pressed only when a player could press them,
// each on its own button.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "game/GameActions.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

class GameActionsTest : public GameSceneTest {
  protected:
    void SetUp() override {
        BuildScene(false);
        StartScene();
    }
    // A button that counts its clicks in `clicks`.
    SceneObject& CountingButton(const std::string& name, int& clicks) {
        SceneObject& object = AddButton(name);
        // The listener keeps a reference, so the counter must live as long as the button can be
        // clicked.
        object.GetComponent<Button>()->AddListener([&clicks] { ++clicks; });
        return object;
    }
};

struct OfferCase {
    // Becomes part of the generated test's name, so it may hold only letters and digits and must
    // differ from row to row.
    const char* name;
    bool interactable;
    bool pictureShown;
    bool enabled;
    bool pressed;
};

class OfferTable : public GameActionsTest, public ::testing::WithParamInterface<OfferCase> {};

// Sets the three switches on a fresh button and checks both the returned answer and the click
// count, so a refused press that still clicks is caught too.
TEST_P(OfferTable, AButtonIsPressedOnlyWhenOffered) {
    int clicks = 0;
    SceneObject& object = CountingButton("button", clicks);
    auto& button = *object.GetComponent<Button>();
    button.interactable = GetParam().interactable;
    button.enabled = GetParam().enabled;
    // The picture is looked up from the button's object downwards, and hiding it alone is enough
    // to refuse the press.
    object.GetComponentInChildren<Image>()->enabled = GetParam().pictureShown;
    EXPECT_EQ(PressOfferedButton(&object), GetParam().pressed);
    EXPECT_EQ(clicks, GetParam().pressed ? 1 : 0);
}

// Only the first row has all three switches on. The next three each turn off a single one, which
// shows that none is ignored, and the last turns off two together.
const OfferCase OfferCases[] = {
    {"Offered", true, true, true, true},         {"NotInteractable", false, true, true, false},
    {"PictureHidden", true, false, true, false}, {"ButtonDisabled", true, true, false, false},
    {"Inactive", false, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(States, OfferTable, ::testing::ValuesIn(OfferCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameActionsTest, EachActionPressesItsOwnButtonAndAMissingOneNothing) {
    // Neither a null object nor an object without a button may be pressed, and both must simply
    // give false.
    EXPECT_FALSE(PressOfferedButton(nullptr));
    EXPECT_FALSE(PressOfferedButton(&root().CreateChild("no button")));

    auto& actions = root().CreateChild("actions").AddComponent<ButtonActions>();
    std::array<int, 10> clicks{};
    GameButtons& b = actions.buttons;
    // The order must match `calls` below: entry i here is the button that call i is expected to
    // press.
    SceneObject** const slots[] = {&b.undo,          &b.redo,      &b.restart,   &b.hint,
                                   &b.previousLevel, &b.nextLevel, &b.levelGrid, &b.help,
                                   &b.music,         &b.sound};
    // The calls go through the interface, as a caller that knows only the actions would make them.
    IGameActions& asked = actions;
    const std::function<void()> calls[] = {
        [&] { asked.Undo(); },          [&] { asked.Redo(); },
        [&] { asked.Restart(); },       [&] { asked.ShowHint(); },
        [&] { asked.PreviousLevel(); }, [&] { asked.NextLevel(); },
        [&] { asked.OpenLevelGrid(); }, [&] { asked.ShowHelp(); },
        [&] { asked.ToggleMusic(); },   [&] { asked.ToggleSound(); }};
    // With no buttons set every action does nothing; then each presses its own.
    for (const auto& call : calls)
        call();
    // Writes through the slot pointers into the component's own button set, so the same calls now
    // find buttons.
    for (std::size_t i = 0; i < clicks.size(); ++i)
        *slots[i] = &CountingButton("button " + std::to_string(i), clicks[i]);
    for (std::size_t i = 0; i < clicks.size(); ++i) {
        calls[i]();
        // The counts add up over the loop: after action 2 the first three are 1 and the other
        // seven 0. A wrong button, a double press or a late extra click all break the comparison.
        std::array<int, 10> expected{};
        for (std::size_t j = 0; j <= i; ++j)
            expected[j] = 1;
        EXPECT_EQ(clicks, expected) << "after action " << i;
    }
}

}  // namespace
}  // namespace nt::test
