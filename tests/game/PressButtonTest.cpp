// Keys press the scene's buttons only when a player could press them.
#include <gtest/gtest.h>

#include <string>

#include "game/ActiveButton.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

// Adds a button whose listener counts clicks, then checks both what PressOfferedButton returns and
// whether the listener ran, so a true result without a click fails too. SetUp builds and starts
// the scene first; the buttons join it afterwards, inside each test body. A table varies the three
// flags that decide a press, and a last test covers objects with no button.
class PressButtonTest : public GameSceneTest {
  protected:
    void SetUp() override {
        BuildScene(false);
        StartScene();
    }
    // A button that counts its clicks in `clicks`.
    SceneObject& CountingButton(const std::string& name, int& clicks) {
        SceneObject& object = AddButton(name);
        // The listener holds a reference to the caller's counter, so that counter must outlive the
        // last click on the button.
        object.GetComponent<Button>()->AddListener([&clicks] { ++clicks; });
        return object;
    }
};

struct OfferCase {
    const char* name;
    bool interactable;
    bool pictureShown;
    bool enabled;
    bool pressed;
};

class OfferTable : public PressButtonTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTable, AButtonIsPressedOnlyWhenOffered) {
    int clicks = 0;
    SceneObject& object = CountingButton("button", clicks);
    auto& button = *object.GetComponent<Button>();
    button.interactable = GetParam().interactable;
    button.enabled = GetParam().enabled;
    object.GetComponentInChildren<Image>()->enabled = GetParam().pictureShown;
    EXPECT_EQ(PressOfferedButton(&object), GetParam().pressed);
    EXPECT_EQ(clicks, GetParam().pressed ? 1 : 0);
}

// Each flag is false alone in one row, so dropping any one check from PressOfferedButton fails a
// row of its own.
const OfferCase OfferCases[] = {
    {"Offered", true, true, true, true},         {"NotInteractable", false, true, true, false},
    {"PictureHidden", true, false, true, false}, {"ButtonDisabled", true, true, false, false},
    {"Inactive", false, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(States, OfferTable, ::testing::ValuesIn(OfferCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PressButtonTest, NothingToPressIsNoPress) {
    EXPECT_FALSE(PressOfferedButton(nullptr));
    EXPECT_FALSE(PressOfferedButton(&root().CreateChild("no button")));
}

}  // namespace
}  // namespace nt::test
