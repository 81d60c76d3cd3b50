// The frame every card shares: it takes the taps meant for what lies under it, its close button
// closes it once, each kind of card is found even under another card, and a card whose art
// names a panel picture gets that picture stretched over its panel instead of the rounded face.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ModalCard.h"
#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// A card that shows one line of its own beside the frame.
class NoteCard : public CardOf<NoteCard, ModalCardArt, const std::string> {
  public:
    static constexpr const char* ObjectName = "Note";
    TextLabel* line = nullptr;

  protected:
    void Layout() override { PlacePanel({400.0f, 300.0f}, 40.0f); }

  private:
    friend CardOf;
    void Build(const std::string& text, const ModalCardArt& /*art*/) {
        line = &AddLabel(Panel(), "Line", text, Theme.Text);
    }
};

// Another kind, with nothing inside.
class BlankCard : public CardOf<BlankCard> {
  public:
    static constexpr const char* ObjectName = "Blank";

  protected:
    void Layout() override { PlacePanel({200.0f, 200.0f}, 20.0f); }

  private:
    friend CardOf;
    void Build(const ModalCardArt& /*art*/) {}
};

class ModalCardTest : public EngineTest {
  protected:
    // A button over the whole canvas that counts its clicks.
    void AddBoard() {
        SceneObject& board = Box(root(), "Board", {0, 0}, {800, 600});
        board.AddComponent<Button>().AddListener([this] { ++boardClicks; });
    }
    void TapAt(Vector2 point) {
        null.events.Tap(point.x, point.y);
        FramesUntilInputDone();
    }
    // The close picture keeps its aspect, so it needs a size to take hits.
    ModalCardTest() { null.renderer.SetTextureSize(ModalCardArt{}.closePicture, {64, 64}); }

    int boardClicks = 0;
};

TEST_F(ModalCardTest, TheCardTakesEveryTapAndItsCloseButtonClosesItOnce) {
    AddBoard();
    Frame();
    const std::string text = "A note";
    NoteCard& card = NoteCard::Open(scene(), text);
    int closings = 0;
    card.onClosed = [&closings] { ++closings; };
    Frame();
    TapAt({20.0f, 20.0f});    // the backdrop, outside the panel
    TapAt({400.0f, 300.0f});  // the panel
    EXPECT_EQ(boardClicks, 0) << "the board under the card took a tap";
    EXPECT_EQ(NoteCard::Find(scene()), &card);

    TapAt(card.CloseButton().WorldCenter());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(NoteCard::Find(scene()), nullptr);
    EXPECT_EQ(ModalCard::FindOpen(scene()), nullptr);
    TapAt({20.0f, 20.0f});
    EXPECT_EQ(boardClicks, 1) << "the board takes taps again once the card is gone";
}

TEST_F(ModalCardTest, ClosingTwiceRunsOnClosedOnceAndACardOpenedThenIsNotTakenForTheClosedOne) {
    const std::string text = "first";
    NoteCard& first = NoteCard::Open(scene(), text);
    NoteCard* second = nullptr;
    int closings = 0;
    // What the keys card does: its closing opens the next card at once.
    first.onClosed = [&] {
        ++closings;
        EXPECT_EQ(NoteCard::Find(scene()), nullptr) << "the closing card is still found";
        const std::string next = "second";
        second = &NoteCard::Open(scene(), next);
    };
    first.Close();
    first.Close();
    EXPECT_EQ(closings, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(NoteCard::Find(scene()), second);
    Frame();
    EXPECT_EQ(NoteCard::Find(scene()), second);
    EXPECT_EQ(second->line->text, "second");
}

TEST_F(ModalCardTest, EachKindIsFoundUnderACardOfAnotherKind) {
    const std::string text = "below";
    NoteCard& note = NoteCard::Open(scene(), text);
    BlankCard& blank = BlankCard::Open(scene());
    Frame();
    EXPECT_EQ(ModalCard::FindOpen(scene()), &blank) << "the topmost card is the last opened";
    EXPECT_EQ(BlankCard::Find(scene()), &blank);
    EXPECT_EQ(NoteCard::Find(scene()), &note) << "a card under another is still open";

    blank.Close();
    EXPECT_EQ(BlankCard::Find(scene()), nullptr);
    EXPECT_EQ(ModalCard::FindOpen(scene()), &note);
}

struct FaceCase {
    const char* name;
    std::string panelPicture;
    // Pictures drawn in the panel's colour: the rounded face's four corner discs, or the one
    // stretched picture.
    std::string facePicture;
    std::size_t faceSprites;
};

class ModalCardFaceTest : public ModalCardTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(ModalCardFaceTest, ThePanelIsDrawnInThePanelColourWithTheCloseInItsTopRightCorner) {
    ModalCardArt art;
    art.panelPicture = GetParam().panelPicture;
    const std::string text = "face";
    NoteCard& card = NoteCard::Open(scene(), text, art);
    Frame();

    const TextureId face = null.renderer.TextureOf(GetParam().facePicture);
    ASSERT_NE(face, 0u);
    std::size_t faceSprites = 0;
    std::size_t panelColoured = 0;
    for (const SpriteDraw& sprite : null.renderer.LastSprites()) {
        faceSprites += sprite.texture == face ? 1 : 0;
        panelColoured += sprite.tint == Theme.Panel ? 1 : 0;
    }
    EXPECT_EQ(faceSprites, GetParam().faceSprites);
    EXPECT_EQ(panelColoured, GetParam().panelPicture.empty() ? 6u : 1u)
        << "the rounded face is two rectangles and four discs";
    if (!GetParam().panelPicture.empty()) {
        EXPECT_EQ(null.renderer.TextureOf(ModalCardArt{}.cornerPicture), 0u)
            << "a stretched face loads no corner picture";
    }

    // The panel is 400 × 300 in the middle of the 800 × 600 canvas; the close is a 40 px
    // square a quarter of its side in from the top and right edges.
    const Vector2 close = card.CloseButton().WorldCenter();
    EXPECT_FLOAT_EQ(close.x, 600.0f - 10.0f - 20.0f);
    EXPECT_FLOAT_EQ(close.y, 450.0f - 10.0f - 20.0f);
    EXPECT_FLOAT_EQ(card.Panel().RectSize().x, 400.0f);
    EXPECT_FLOAT_EQ(card.Panel().RectSize().y, 300.0f);
}

INSTANTIATE_TEST_SUITE_P(Faces, ModalCardFaceTest,
                         ::testing::Values(FaceCase{"Rounded", "", "art/disc.png", 4},
                                           FaceCase{"Stretched", "art/panel.png", "art/panel.png",
                                                    1}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace nt::test
