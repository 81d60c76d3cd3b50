// Rectangle layout and transforms: anchored against local positions, stretching, world geometry.

#include <cmath>

#include "tests/engine/EngineFixture.h"

namespace nt::test {
namespace {

// Allows a thousandth of a pixel, because world positions pass through float sums and rotations
// that need not come out exact.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A board-like area: pivot and anchors at its parent's lower-left corner.
class LayoutTest : public EngineTest {
  protected:
    // With anchors and pivot at the lower-left corner, the anchored position {40, 60} is where the
    // board's own lower-left corner lies on the canvas.
    SceneObject& Board() {
        SceneObject& board = root().CreateChild("board");
        board.SetAnchors({0, 0});
        board.SetPivot({0, 0});
        board.SetAnchoredPosition({40, 60});
        board.SetSize({900, 600});
        return board;
    }
    // A tile anchored at the board's lower-left corner with its pivot at its centre.
    SceneObject& Tile(SceneObject& board) {
        SceneObject& tile = board.CreateChild("tile");
        tile.SetAnchors({0, 0});
        tile.SetPivot({0.5f, 0.5f});
        tile.SetSize({160, 160});
        return tile;
    }
};

// The tile's anchor point and the board's pivot, from which local positions are measured, are the
// same corner, so the offset between the two kinds of position is zero.
TEST_F(LayoutTest, LocalAndAnchoredPositionAreTheSamePointUnderALowerLeftPivot) {
    SceneObject& board = Board();
    SceneObject& tile = Tile(board);
    // Cell centres of a 200-pixel pitch, and values that do not round-trip through sums.
    const Vector2 points[] = {{100, 100}, {500, 300}, {300.1f, 499.9f}, {1e-7f, 12345.678f}};
    // Each point is set one way and read the other, in both directions. Exact equality fails if a
    // conversion adds an offset and subtracts it again with rounding.
    for (const Vector2 p : points) {
        tile.SetAnchoredPosition(p);
        EXPECT_EQ(tile.LocalPosition(), (Vector3{p.x, p.y, 0}));
        tile.SetLocalPosition({p.x, p.y, 0});
        EXPECT_EQ(tile.AnchoredPosition(), p) << "exactly, not nearly";
    }
    tile.SetAnchoredPosition({500, 100});
    // 40 + 500 = 540 and 60 + 100 = 160; the tile's centred pivot adds nothing.
    ExpectNear(tile.WorldCenter(), {540, 160}, "board offset plus cell centre");
}

TEST_F(LayoutTest, AnchoredPositionIsRelativeToTheAnchorPoint) {
    SceneObject& panel = root().CreateChild("panel");  // centred pivot and anchors by default
    panel.SetSize({400, 200});
    SceneObject& child = panel.CreateChild("child");
    child.SetAnchors({1, 1});  // the panel's upper-right corner
    child.SetPivot({1, 1});
    child.SetSize({50, 20});
    child.SetAnchoredPosition({-10, -5});
    // Seen from the panel's centre, its upper-right corner is at (200, 100); adding the anchored
    // position (-10, -5) gives (190, 95).
    EXPECT_EQ(child.LocalPosition(), (Vector3{190, 95, 0}));
    ExpectNear(panel.WorldCenter(), {400, 300}, "panel centred on the 800 × 600 canvas");
    // The child's pivot is its own upper-right corner, so its centre lies half its size, 25 and
    // 10, further left and down.
    ExpectNear(child.WorldCenter(), {400 + 190 - 25, 300 + 95 - 10}, "child centre");
    child.SetLocalPosition({0, 0, 0});
    // The local origin is the panel's centre, which is (-200, -100) from the corner the child is
    // anchored to.
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{-200, -100}));
}

TEST_F(LayoutTest, StretchedRectangleFollowsTheCanvasAndIsToldOfTheChange) {
    SceneObject& area = root().CreateChild("area");
    area.FillParent();
    area.SetSize({-20, -40});  // 10 and 20 pixels of margin on each side
    area.AddComponent<Recorder>(journal, "area");
    SceneObject& fixed = area.CreateChild("fixed");
    fixed.SetSize({30, 30});
    fixed.AddComponent<Recorder>(journal, "fixed");
    Frame();
    // For a stretched rectangle the set size is added to the parent's: 800 - 20 = 780 and 600 - 40
    // = 560.
    EXPECT_EQ(area.RectSize(), (Vector2{780, 560}));
    ExpectNear(area.WorldCenter(), {400, 300}, "centred");

    // Drops the entries of the first frame, so that what follows comes from the resize alone.
    journal.clear();
    null.renderer.SetCanvasSize({1000, 500});
    null.events.App(AppEvent::Type::Resized);
    Frame();
    // The same sums on the new canvas: 1000 - 20 = 980 and 500 - 40 = 460.
    EXPECT_EQ(area.RectSize(), (Vector2{980, 460}));
    ExpectNear(area.WorldCorners()[0], {10, 20}, "lower-left corner keeps its margin");
    EXPECT_EQ(journal, (Journal{"area:Size"})) << "a fixed-size child is not told";

    journal.clear();
    fixed.SetSize({31, 30});
    Frame();
    EXPECT_EQ(journal, (Journal{"fixed:Size"})) << "a size set by code is reported too";
}

TEST_F(LayoutTest, WorldGeometryAccountsForPivotAndRotation) {
    SceneObject& parent = root().CreateChild("parent");
    parent.SetAnchors({0, 0});
    parent.SetPivot({0, 0});
    parent.SetLocalPosition({200, 100, 0});
    parent.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    SceneObject& box = parent.CreateChild("box");
    box.SetAnchors({0, 0});
    box.SetPivot({0, 0});  // turning about its lower-left corner
    box.SetSize({40, 20});
    box.SetLocalPosition({10, 0, 0});

    // The parent's 90° turn takes local +x to world +y.
    const Vector3 position = box.Position();
    EXPECT_NEAR(position.x, 200, 1e-3f);
    EXPECT_NEAR(position.y, 110, 1e-3f);
    // In the parent's space the centre is (10 + 20, 10) = (30, 10). The turn makes that (-10, 30),
    // and adding the parent's (200, 100) gives (190, 130).
    ExpectNear(box.WorldCenter(), {190, 130}, "centre turned with the parent");
    const auto corners = box.WorldCorners();
    ExpectNear(corners[0], {200, 110}, "lower-left");
    // Corner 2 is opposite corner 0: local (50, 20) turns to (-20, 50) and lands on (180, 150).
    ExpectNear(corners[2], {180, 150}, "upper-right");
    // The turned box covers x from 180 to 200 and y from 110 to 150. Unturned at the same corner,
    // it would cover x from 200 to 240 and y from 110 to 130.
    EXPECT_TRUE(box.ContainsWorldPoint({185, 140}));
    EXPECT_FALSE(box.ContainsWorldPoint({210, 120})) << "inside the unturned box only";
    EXPECT_NEAR(box.Rotation().AngleZDegrees(), 90.0f, 1e-3f);

    // SetPosition takes world coordinates, so the value has to be converted into the turned
    // parent's space and come back unchanged.
    box.SetPosition({50, 60, 0});
    const Vector3 moved = box.Position();
    EXPECT_NEAR(moved.x, 50, 1e-3f);
    EXPECT_NEAR(moved.y, 60, 1e-3f);
}

TEST_F(LayoutTest, SiblingOrderMovesWithSetAsLastSibling) {
    SceneObject& a = root().CreateChild("a");
    SceneObject& b = root().CreateChild("b");
    SceneObject& c = root().CreateChild("c");
    a.SetAsLastSibling();
    // The other siblings close the gap and keep their order, so b moves to index 0 and c to 1.
    EXPECT_EQ(&root().GetChild(0), &b);
    EXPECT_EQ(&root().GetChild(1), &c);
    EXPECT_EQ(&root().GetChild(2), &a);
    EXPECT_EQ(a.SiblingIndex(), 2u);
}

}  // namespace
}  // namespace nt::test
