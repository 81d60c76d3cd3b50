// The keyboard's cursor on the board: where the arrows take it, turning, carrying and
// swapping tiles along the pointer's own paths, and giving way to the pointer.
#include "tests/view/KeyboardFixture.h"
#include "view/DragAndDropHandler.h"
#include "view/TileOrientation.h"

namespace nt::test {
namespace {

// In DefaultTiles the middle cell holds a Fork at Angle0 and the cell right of it a Bridge.
constexpr Cell Middle{1, 1};
// A Cell is a row and a column. Rows count upwards from the bottom and columns rightwards, so
// Right leads from {1, 1} to {1, 2} and Up to {2, 1}.
constexpr Cell BridgeCell{1, 2};

// Tests on this fixture start with the cursor already out, so their first key acts at once.
// CursorWalkTest keeps the plain fixture because it checks that very first key.
class CursorTest : public KeyboardTest {
  protected:
    void SetUp() override {
        KeyboardTest::SetUp();
        // The two textures differ so that a test can tell the plain frame, 101, from the carrying
        // frame, 102.
        cursor->cursorSprite.texture = 101;
        cursor->carrySprite.texture = 102;
        // The first key only brings the cursor out, in the middle cell.
        Press(KeyCode::Right);
    }
    // Null while nothing is carried.
    SceneObject* Carried() const { return cursor->CarriedTile(); }
};

// One walk from a hidden cursor. The first of the keys uses up its press on showing the cursor, so
// n keys make at most n - 1 steps.
struct CursorWalk {
    const char* name;
    std::vector<KeyCode> keys;
    Cell end;
};

class CursorWalkTest : public KeyboardTest, public ::testing::WithParamInterface<CursorWalk> {};

TEST_P(CursorWalkTest, ArrowsStepOneCellAndStopAtTheEdges) {
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_FALSE(Picture().enabled) << "no cursor before the first key";
    // For Up, Left, Right the cursor appears in {1, 1}, steps to {1, 0} and returns to {1, 1}.
    for (const KeyCode key : GetParam().keys)
        Press(key);
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_TRUE(Picture().enabled);
    // The cell the cursor reports and the cell its picture lies over are checked apart, since
    // either could lag behind the other.
    EXPECT_EQ(cursor->GetCell(), GetParam().end);
    EXPECT_EQ(PictureCell(), GetParam().end);
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
}

// In the corner walk the first Down shows the cursor, the second reaches row 0 and the third is
// stopped. The first Left then reaches column 0 and the last two are stopped there.
const CursorWalk Walks[] = {
    {"TheFirstKeyOnlyShowsTheMiddleCell", {KeyCode::Right}, Middle},
    {"RightStopsAtTheRightEdge",
     {KeyCode::Right, KeyCode::Right, KeyCode::Right, KeyCode::Right},
     {1, 2}},
    {"UpLeadsToTheTopRowAndStops", {KeyCode::Left, KeyCode::Up, KeyCode::Up}, {2, 1}},
    {"DownAndLeftStopInTheBottomLeftCorner",
     {KeyCode::Down, KeyCode::Down, KeyCode::Down, KeyCode::Left, KeyCode::Left, KeyCode::Left},
     {0, 0}},
    {"BackAndForthComesBack", {KeyCode::Up, KeyCode::Left, KeyCode::Right}, Middle},
};
INSTANTIATE_TEST_SUITE_P(Keys, CursorWalkTest, ::testing::ValuesIn(Walks), CaseName());

TEST_F(CursorTest, SpaceAndEnterTurnTheTileUnderTheCursorAsATapDoes) {
    Tile& fork = TileAt(Middle.row, Middle.column);
    ASSERT_EQ(fork.Type, TileType::Fork);
    const SceneObject& object = ObjectOf(fork);
    // Counts the turns made so far. Clip plays and board changes add up over both keys, so both
    // are compared with this running total.
    int turns = 0;
    for (const KeyCode key : {KeyCode::Space, KeyCode::Enter}) {
        const TileRotation before = fork.Rotation;
        Press(key);
        ++turns;
        // The tap's animation with its sound; the model turns when it ends.
        EXPECT_EQ(scene().Tweens().Count(), 1u);
        EXPECT_EQ(null.audio.PlayCount(rotateClip.id), static_cast<std::size_t>(turns));
        EXPECT_EQ(fork.Rotation, before);
        // One second is long enough for the turn to end, and only then do the model's rotation and
        // the count of board changes move on.
        Frame(1.0);
        EXPECT_NE(fork.Rotation, before);
        EXPECT_TRUE(
            Quaternion::SameOrientation(object.LocalRotation(), ToQuaternion(fork.Rotation)));
        EXPECT_EQ(GamePreferences::BoardChanges(), turns);
    }
    ExpectObjectsFollowModel(1);
}

TEST_F(CursorTest, TheTurnKeyLeavesATileThatCannotTurnAndALockedBoard) {
    // The walk ends on the bridge, and the assertion makes sure that Space is tried there and not
    // on a tile that could turn.
    Walk(KeyCode::Right);
    ASSERT_EQ(cursor->GetCell(), BridgeCell);
    Press(KeyCode::Space);
    EXPECT_EQ(scene().Tweens().Count(), 0u) << "a bridge has one rotation";
    Walk(KeyCode::Left);
    // The cursor is back on the fork, which does turn on an open board, so only the lock can be
    // what holds it still now.
    renderer->Lock(false);
    Press(KeyCode::Space);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
}

TEST_F(CursorTest, PickUpCarryAndDropSwapLikeADragWithItsSounds) {
    // Both references name the tile objects themselves. Comparing addresses later shows which tile
    // lies in which cell, which equal types or rotations could not.
    Tile& picked = TileAt(Middle.row, Middle.column);
    Tile& other = TileAt(2, 1);
    Press(KeyCode::P);
    ASSERT_EQ(Carried(), &ObjectOf(picked));
    // A carry takes the same shared slot as a pointer drag, which is how each can tell that the
    // other is under way.
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), &ObjectOf(picked));
    EXPECT_EQ(PlayedClips(), std::vector<ClipId>{dragClip.id});
    EXPECT_EQ(Picture().sprite.texture, 102u) << "the carrying frame";

    // The tile follows the cursor as it follows the pointer in a drag, above the others.
    Press(KeyCode::Up);
    EXPECT_EQ(ObjectOf(picked).WorldCenter(), CellCenter(2, 1));
    EXPECT_EQ(PictureCell(), (Cell{2, 1}));
    EXPECT_FALSE(ObjectOf(picked).GetComponent<Image>()->raycastTarget);
    EXPECT_EQ(&TileAt(Middle.row, Middle.column), &picked) << "nothing swapped yet";

    // The second P drops the tile in the cursor's cell, {2, 1}. Only now do the two tiles change
    // places in the model, as a single board change.
    Press(KeyCode::P);
    EXPECT_EQ(&TileAt(2, 1), &picked);
    EXPECT_EQ(&TileAt(Middle.row, Middle.column), &other);
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dropClip.id}));
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    EXPECT_EQ(Picture().sprite.texture, 101u);
    EXPECT_EQ(cursor->GetCell(), (Cell{2, 1})) << "the cursor stays with the dropped tile";
    ExpectObjectsFollowModel(1);
}

TEST_F(CursorTest, DroppingOnItsOwnCellPutsTheTileBackAsADragReleasedElsewhere) {
    const Tile& picked = TileAt(Middle.row, Middle.column);
    // The tile goes round by {1, 2}, {2, 2} and {2, 1} and is dropped in {1, 1}, where it was
    // picked up.
    Walk(KeyCode::P, KeyCode::Right, KeyCode::Up, KeyCode::Left, KeyCode::Down, KeyCode::P);
    EXPECT_EQ(&TileAt(Middle.row, Middle.column), &picked);
    // Putting a tile back plays the drag clip a second time; the drop clip is kept for a real
    // swap.
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dragClip.id}));
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), nullptr);
    ExpectObjectsFollowModel(1);
}

TEST_F(CursorTest, SpaceWhileCarryingDropsInsteadOfTurning) {
    const Tile& picked = TileAt(Middle.row, Middle.column);
    // Down carries the tile to {0, 1}. Space then ends the carry, and the absence of a tween shows
    // that it did not turn the tile too.
    Walk(KeyCode::P, KeyCode::Down, KeyCode::Space);
    EXPECT_EQ(&TileAt(0, 1), &picked);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
}

TEST_F(CursorTest, ShiftArrowSwapsWithTheNeighbourInOneStrokeAndNotPastTheEdge) {
    Tile& picked = TileAt(Middle.row, Middle.column);
    Tile& above = TileAt(2, 1);
    // The second argument holds Shift. The one press picks up, steps and drops, so both clips play
    // and nothing is left in the hand.
    Press(KeyCode::Up, true);
    EXPECT_EQ(&TileAt(2, 1), &picked);
    EXPECT_EQ(&TileAt(Middle.row, Middle.column), &above);
    EXPECT_EQ(cursor->GetCell(), (Cell{2, 1}));
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dropClip.id}));

    // From row 2 there is no row above, so the stroke must stop before the pick-up: no further
    // clip, no board change and no tile left carried.
    Press(KeyCode::Up, true);
    EXPECT_EQ(&TileAt(2, 1), &picked) << "no cell above the top row";
    EXPECT_EQ(PlayedClips().size(), 2u);
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
    EXPECT_EQ(Carried(), nullptr);
    ExpectObjectsFollowModel(1);
}

TEST_F(CursorTest, NothingIsPickedUpFromALockedBoard) {
    // The lock comes before both ways of picking up, the P key and the Shift stroke.
    renderer->Lock(false);
    Press(KeyCode::P);
    Press(KeyCode::Left, true);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(PlayedClips().empty());
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
}

TEST_F(CursorTest, APointerPressHidesTheCursorPutsTheTileBackAndTheNextKeyOnlyShowsIt) {
    const Tile& picked = TileAt(Middle.row, Middle.column);
    // The tile is held over {2, 1} when the pointer comes down, so there is a carry to call off as
    // well as a cursor to hide.
    Walk(KeyCode::P, KeyCode::Up);
    // A tap on the empty part of the board's rectangle, right of the board.
    TapAt({800.0f, 300.0f});
    EXPECT_FALSE(cursor->IsShown());
    EXPECT_FALSE(Picture().enabled);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(&TileAt(Middle.row, Middle.column), &picked);
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dragClip.id}));
    ExpectObjectsFollowModel(1);

    // Had this key also moved the cursor, it would stand in {1, 1}.
    Press(KeyCode::Down);
    EXPECT_TRUE(cursor->IsShown());
    EXPECT_EQ(cursor->GetCell(), (Cell{2, 1})) << "back where it was, not moved";
}

TEST_F(CursorTest, WhileThePointerDragsATileTheKeysPickNothingUp) {
    const Tile& dragged = TileAt(0, 0);
    null.events.Pointer(PointerEvent::Type::Down, CellCenter(0, 0));
    null.events.Pointer(PointerEvent::Type::Move, {700.0f, 500.0f});
    Frames(2);
    ASSERT_EQ(DragAndDropHandler::ObjectBeingDragged(), &ObjectOf(dragged));
    // Right makes sure that the cursor is out, so that P fails because of the drag and not because
    // the cursor is hidden.
    Walk(KeyCode::Right, KeyCode::P);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(DragAndDropHandler::ObjectBeingDragged(), &ObjectOf(dragged));
    // The release puts the dragged tile back, as the second drag clip shows, so the keys have not
    // upset the drag.
    null.events.Pointer(PointerEvent::Type::Up, {700.0f, 500.0f});
    Frames();
    EXPECT_EQ(PlayedClips(), (std::vector<ClipId>{dragClip.id, dragClip.id}));
    ExpectObjectsFollowModel(1);
}

TEST_F(CursorTest, TheCursorComesBackAboveATileThatWasBroughtToTheFront) {
    // The tap turns the tile and leaves it last among the board's children, in front of
    // everything, the cursor included.
    TapAt(CellCenter(0, 1));
    Frame(1.0);
    ASSERT_EQ(ObjectAt(0, 1).SiblingIndex(), boardObject->ChildCount() - 1);
    Press(KeyCode::Left);
    EXPECT_EQ(cursor->GetObject().SiblingIndex(), boardObject->ChildCount() - 1);
}

TEST_F(CursorTest, TheCursorFollowsTheBoardWhenItIsLaidOutAnew) {
    // The cursor ends in the top right cell, {2, 2}.
    Walk(KeyCode::Up, KeyCode::Right);
    // No key follows the new size, so a frame alone has to bring the picture to the cell's new
    // place.
    boardObject->SetSize({300.0f, 450.0f});
    Frame();
    EXPECT_EQ(PictureCell(), (Cell{2, 2}));
}

}  // namespace
}  // namespace nt::test
