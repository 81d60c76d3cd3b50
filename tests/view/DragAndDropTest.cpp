// Drag and drop of tile objects, the tile sounds and the board's one drag slot.
#include "tests/view/ViewFixture.h"
#include "view/DragAndDropHandler.h"
#include "view/TileSoundController.h"

namespace nt::test {
namespace {

class DragTest : public BoardViewTest {
  protected:
    void SetUp() override { StartBoard(); }
    DragAndDropHandler& HandlerAt(int row, int column) const {
        return *ObjectAt(row, column).GetComponent<DragAndDropHandler>();
    }
    // True when the image of the tile object at a cell catches the pointer.
    bool CatchesPointer(int row, int column) const {
        return ObjectAt(row, column).GetComponent<Image>()->raycastTarget;
    }
};

TEST_F(DragTest, DropOnAnotherTileSwapsWithDragThenDropSound) {
    Tile& a = TileAt(0, 0);
    Tile& b = TileAt(2, 1);
    DragBetween(CellCenter(0, 0), CellCenter(2, 1));
    EXPECT_EQ(&TileAt(2, 1), &a);
    EXPECT_EQ(&TileAt(0, 0), &b);
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dropClip.id}));
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    EXPECT_TRUE(CatchesPointer(2, 1));
    ExpectObjectsFollowModel();
}

TEST_F(DragTest, ReleaseOverNothingJumpsBackWithTheDragSoundTwice) {
    const Tile& a = TileAt(1, 1);
    // Away over empty canvas, and back onto the tile's own cell: its own image lets the
    // pointer through during the drag, so it is never dropped on itself.
    for (const Vector2 to : {Vector2{750.0f, 300.0f}, CellCenter(1, 1)}) {
        null.events.Pointer(PointerEvent::Type::Down, CellCenter(1, 1));
        null.events.Pointer(PointerEvent::Type::Move, {700.0f, 500.0f});
        Frames(2);
        // The tile's centre follows the pointer exactly while it is held.
        EXPECT_EQ(ObjectOf(a).Position().XY(), (Vector2{700.0f, 500.0f}));
        EXPECT_FALSE(CatchesPointer(1, 1));
        null.events.Pointer(PointerEvent::Type::Move, to);
        null.events.Pointer(PointerEvent::Type::Up, to);
        Frames();
        EXPECT_EQ(&TileAt(1, 1), &a);
        EXPECT_TRUE(CatchesPointer(1, 1));
        ExpectObjectsFollowModel();
    }
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>(4, dragClip.id));
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
}

TEST_F(DragTest, LockedBoardNeitherMovesNorSounds) {
    renderer->Lock(false);
    const Tile& a = TileAt(0, 0);
    DragBetween(CellCenter(0, 0), CellCenter(2, 2));
    EXPECT_EQ(&TileAt(0, 0), &a);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_TRUE(CatchesPointer(0, 0));
    ExpectObjectsFollowModel();
}

TEST_F(DragTest, LockMidDragPutsTheTileBackAndIgnoresTheDrop) {
    const Tile& a = TileAt(0, 0);
    null.events.Pointer(PointerEvent::Type::Down, CellCenter(0, 0));
    null.events.Pointer(PointerEvent::Type::Move, {350.0f, 420.0f});
    Frames(2);
    ASSERT_EQ(DragAndDropHandler::ObjectBeingDragged(), &ObjectOf(a));

    // A win completed meanwhile (by a turn) locks the board with the animation.
    renderer->Lock(true);
    Frame(1.0);
    null.events.Pointer(PointerEvent::Type::Move, CellCenter(2, 2));
    Frames(2);
    EXPECT_EQ(ObjectOf(a).AnchoredPosition(), CellCenter(0, 0));

    null.events.Pointer(PointerEvent::Type::Up, CellCenter(2, 2));
    Frames();
    EXPECT_EQ(&TileAt(0, 0), &a);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>(2, dragClip.id));
    EXPECT_TRUE(CatchesPointer(0, 0));
    ExpectObjectsFollowModel();
}

TEST_F(DragTest, SecondDragWhileOneIsInProgressIsIgnored) {
    // The pointer system tracks one gesture, so the second drag is delivered by hand, as a
    // second pointer would deliver it.
    SceneObject& a = ObjectAt(0, 0);
    SceneObject& b = ObjectAt(1, 1);
    DragAndDropHandler& ha = HandlerAt(0, 0);
    DragAndDropHandler& hb = HandlerAt(1, 1);
    DragAndDropHandler& hc = HandlerAt(2, 2);
    const Tile& tileA = TileAt(0, 0);
    const Tile& tileC = TileAt(2, 2);

    PointerEventData first;
    first.pointerDrag = &a;
    first.position = {420.0f, 80.0f};
    PointerEventData second;
    second.pointerDrag = &b;
    second.position = {90.0f, 510.0f};

    ha.OnBeginDrag(first);
    ha.OnDrag(first);
    hb.OnBeginDrag(second);
    hb.OnDrag(second);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), &a);
    EXPECT_EQ(b.AnchoredPosition(), CellCenter(1, 1));
    // The ignored drag's release over a tile swaps nothing and leaves the slot to A.
    hc.OnDrop(second);
    hb.OnEndDrag(second);
    EXPECT_EQ(&TileAt(2, 2), &tileC);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), &a);
    EXPECT_EQ(a.Position().XY(), first.position);

    ha.OnEndDrag(first);
    EXPECT_EQ(&TileAt(0, 0), &tileA);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>(2, dragClip.id));
    ExpectObjectsFollowModel();
}

TEST_F(DragTest, DestroyedDraggedTileFreesTheSlot) {
    null.events.Pointer(PointerEvent::Type::Down, CellCenter(0, 0));
    null.events.Pointer(PointerEvent::Type::Move, {350.0f, 420.0f});
    Frames(2);
    ASSERT_NE(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    manager->tilesRenderer = nullptr;
    scene().Destroy(*boardObject);
    Frame();
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
}

struct SoundCase {
    const char* name;
    void (TileSoundController::*play)();
    AudioClip BoardViewTest::*clip;
};

class TileSoundTest : public BoardViewTest, public ::testing::WithParamInterface<SoundCase> {
  public:
    using BoardViewTest::dragClip;
    using BoardViewTest::dropClip;
    using BoardViewTest::rotateClip;
};

TEST_P(TileSoundTest, PlaysOnlyWhileTheSoundSwitchIsOn) {
    StartBoard();
    auto& sounds = *ObjectAt(0, 0).GetComponent<TileSoundController>();
    const AudioClip& clip = this->*GetParam().clip;
    (sounds.*GetParam().play)();
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>{clip.id});
    GamePreferences::SetSoundOn(false);
    (sounds.*GetParam().play)();
    EXPECT_EQ(PlayedClips().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sounds, TileSoundTest,
    ::testing::Values(
        SoundCase{"Drag", &TileSoundController::PlayDragSound, &TileSoundTest::dragClip},
        SoundCase{"Drop", &TileSoundController::PlayDropSound, &TileSoundTest::dropClip},
        SoundCase{"Rotate", &TileSoundController::PlayRotateSound, &TileSoundTest::rotateClip}),
    CaseName{});

TEST_F(DragTest, SoundSwitchOffSilencesWholeGestures) {
    GamePreferences::SetSoundOn(false);
    DragBetween(CellCenter(0, 0), CellCenter(2, 2));
    DragBetween(CellCenter(1, 1), {750.0f, 300.0f});
    TapAt(CellCenter(0, 1));
    Frame(1.0);
    EXPECT_EQ(GamePreferences::BoardChanges(), 2);
    EXPECT_TRUE(PlayedClips().empty());
}

}  // namespace
}  // namespace nt::test
