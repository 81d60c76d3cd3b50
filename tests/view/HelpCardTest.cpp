// The how-to-play card and its button on the null platform: when the first start opens it by
// itself, what closing it remembers, and what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "tests/view/ViewFixture.h"
#include "view/HelpCard.h"

namespace nt::test {
namespace {

// Works on a bare view without a board: a test puts what it needs into the store, starts the
// button, and then looks the card up in the scene.
class HelpCardTest : public ViewTest {
  protected:
    // Set in the constructor, so the canvas has its size before SetUp and the first frame.
    HelpCardTest() { null.renderer.SetCanvasSize({720.0f, 1280.0f}); }

    // The "?" button with its controller, and the first `frames` frames.
    void StartHelpButton(bool showAtFirstStart = true, int frames = 2) {
        button = &root().CreateChild("help");
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        // The flag is set before any frame runs, so the controller never gets a frame with another
        // value.
        button->AddComponent<HelpButtonController>().showAtFirstStart = showAtFirstStart;
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Looked up anew on each call, since a pointer kept across a close would outlive the card.
    HelpCard* Card() { return HelpCard::Find(scene()); }
    // Calls the button's handler directly, without hit testing, so it also reaches a button that
    // an open card covers. The object must have a Button.
    void Press(SceneObject& object) {
        object.GetComponent<Button>()->OnPointerClick(PointerEventData{});
        Frame();
    }
    // A texture of 0 means the picture was never loaded. Without that check a sprite without a
    // texture could pass for it.
    bool Drawn(const std::string& picture) {
        const auto texture = null.renderer.TextureOf(picture);
        const auto sprites = null.renderer.LastSprites();
        return texture != 0 && std::any_of(sprites.begin(), sprites.end(),
                                           [&](const auto& s) { return s.texture == texture; });
    }

    SceneObject* button = nullptr;
};

// The stored values may be numbers or strings, because the preferences tested here use both kinds.
struct FirstStartCase {
    const char* name;
    std::vector<std::pair<const char*, std::variant<int, const char*>>> stored;
    bool showAtFirstStart;
    bool opens;
};

class FirstStartTest : public HelpCardTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartTest, OpensTheCardOnlyWhenNothingWasPlayedOrSeen) {
    for (const auto& [key, value] : GetParam().stored) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<const char*>(value));
    }
    // The first picture is the board alone; the card comes with the next frame, which the
    // game asks for rather than waiting for the player to do something.
    StartHelpButton(GetParam().showAtFirstStart, 1);
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(scene().RequestedFrameIn(null.clock.NowSeconds()).has_value(), GetParam().opens);
    Frame();
    EXPECT_EQ(Card() != nullptr, GetParam().opens);
}

// The store changes between the first frame and the one that would open the card, so the
// controller has to look again then and not rely on what it saw at the start.
TEST_F(HelpCardTest, AMoveBeforeTheCardOpensMeansNoFirstStart) {
    StartHelpButton(true, 1);
    store.SetString(GamePreferences::TilesKey, DefaultTiles);
    Frame();
    EXPECT_EQ(Card(), nullptr);
}

// Only the value 1 counts as seen, so a stored 2 still opens the card. Stored tiles count as
// having played, but a stored switch does not. The keys are spelled out, so renaming one in the
// preferences shows up here.
INSTANTIATE_TEST_SUITE_P(
    Stores, FirstStartTest,
    ::testing::Values(FirstStartCase{"NothingStored", {}, true, true},
                      FirstStartCase{"NotAskedFor", {}, false, false},
                      FirstStartCase{"SeenBefore", {{"helpSeen", 1}}, true, false},
                      FirstStartCase{"SeenStoredAsSomethingElse", {{"helpSeen", 2}}, true, true},
                      FirstStartCase{
                          "PlayedBeforeTheCardExisted", {{"tiles", DefaultTiles}}, true, false},
                      FirstStartCase{"OnlyASwitchStored", {{"musicOn", 0}}, true, true}),
    CaseName());

// Opening alone stores nothing; the mark is written on closing. A game ended with the card still
// open would therefore show it again.
TEST_F(HelpCardTest, ClosingTheCardRemembersItWasSeen) {
    StartHelpButton();
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(store.HasKey(GamePreferences::HelpSeenKey));
    Press(Card()->CloseButton());
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(store.GetInt(GamePreferences::HelpSeenKey, 0), 1);
}

TEST_F(HelpCardTest, TheButtonOpensOneCardWithItsFourPictures) {
    // Marked as seen first, so that the card can come only from the button.
    store.SetInt(GamePreferences::HelpSeenKey, 1);
    StartHelpButton();
    ASSERT_EQ(Card(), nullptr);
    Press(*button);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(ModalCard::FindOpen(scene()), Card());
    for (const std::string& picture : HelpCardArt{}.pictures)
        EXPECT_TRUE(Drawn(picture)) << picture;
    Press(*button);
    // Find returns a single card and could hide a second one, so the root's children are counted
    // instead.
    std::size_t cards = 0;
    for (std::size_t i = 0; i < root().ChildCount(); ++i)
        cards += root().GetChild(i).GetComponent<HelpCard>() != nullptr ? 1 : 0;
    EXPECT_EQ(cards, 1u);
    Card()->Close();
    Frame();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(Drawn(HelpCardArt{}.pictures[0]));
}

}  // namespace
}  // namespace nt::test
