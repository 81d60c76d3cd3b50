// Tap rotation, locking and hints of the tiles renderer.
#include <cmath>

#include "levels/Level.h"
#include "levels/LevelColors.h"
#include "solve/BoardConstraint.h"
#include "solve/Solver.h"
#include "tests/view/ViewFixture.h"
#include "view/DragAndDropHandler.h"

namespace nt::test {
namespace {

// In DefaultTiles: a Pass at Angle0 in the bottom-left cell, a Turn next to it.
constexpr int PassRow = 0, PassColumn = 0;
constexpr int TurnRow = 0, TurnColumn = 1;

TEST_F(BoardViewTest, PassTurnsMinus90AnimatedThenSnapsToPlus90) {
    StartBoard();
    Tile& pass = TileAt(PassRow, PassColumn);
    SceneObject& object = ObjectAt(PassRow, PassColumn);
    ASSERT_EQ(pass.Type, TileType::Pass);
    ASSERT_EQ(pass.Rotation, TileRotation::Angle0);

    TapAt(CellCenter(PassRow, PassColumn));
    ASSERT_EQ(scene().Tweens().Count(), 1u);
    EXPECT_EQ(null.audio.PlayCount(rotateClip.id), 1u);
    // Drawn above the other tiles while it turns.
    EXPECT_EQ(object.SiblingIndex(), boardObject->ChildCount() - 1);

    // Quartic ease-in-out over one second: 8t^4, then 1 - (2 - 2t)^4 / 2.
    const struct {
        double t;
        float angle;
    } samples[] = {{0.25, -90.0f * 0.03125f}, {0.5, -45.0f}, {0.75, -90.0f * 0.96875f}};
    double now = 0.0;
    for (const auto& sample : samples) {
        Frame(sample.t - now);
        now = sample.t;
        EXPECT_NEAR(object.LocalRotation().AngleZDegrees(), sample.angle, 1e-3) << sample.t;
        // The model turns only at the end.
        EXPECT_EQ(pass.Rotation, TileRotation::Angle0);
    }
    Frame(0.25);
    EXPECT_EQ(pass.Rotation, TileRotation::Angle90);
    EXPECT_NEAR(object.LocalRotation().AngleZDegrees(), 90.0f, 1e-3);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_EQ(GamePreferences::BoardChanges(), 1);
    ExpectObjectsFollowModel();
    // The turn is over, so the next tap turns again.
    EXPECT_TRUE(TapTurns(PassRow, PassColumn));
}

struct IgnoredTap {
    const char* name;
    int row;
    int column;
    bool lockFirst;
    bool rotationRunning;
};

class IgnoredTapTest : public BoardViewTest, public ::testing::WithParamInterface<IgnoredTap> {};

TEST_P(IgnoredTapTest, NoAnimationNoSoundNoModelChange) {
    const IgnoredTap& c = GetParam();
    StartBoard();
    if (c.lockFirst)
        renderer->Lock(false);
    if (c.rotationRunning) {
        ASSERT_TRUE(TapTurns(TurnRow, TurnColumn));
    }
    const std::size_t soundsBefore = null.audio.PlayCount(rotateClip.id);
    const std::size_t tweensBefore = scene().Tweens().Count();
    const TileRotation before = TileAt(c.row, c.column).Rotation;
    const Quaternion orientation = ObjectAt(c.row, c.column).LocalRotation();

    // The clock stands still, so a running turn does not move the objects meanwhile.
    TapAt(CellCenter(c.row, c.column));

    EXPECT_EQ(null.audio.PlayCount(rotateClip.id), soundsBefore);
    EXPECT_EQ(scene().Tweens().Count(), tweensBefore);
    EXPECT_EQ(TileAt(c.row, c.column).Rotation, before);
    EXPECT_TRUE(
        Quaternion::SameOrientation(ObjectAt(c.row, c.column).LocalRotation(), orientation));
}

INSTANTIATE_TEST_SUITE_P(
    Taps, IgnoredTapTest,
    ::testing::Values(IgnoredTap{"LockedBoard", PassRow, PassColumn, true, false},
                      IgnoredTap{"Crossing", 0, 2, false, false},
                      IgnoredTap{"Bridge", 1, 2, false, false},
                      IgnoredTap{"WhileAnotherTurns", PassRow, PassColumn, false, true},
                      IgnoredTap{"SameTileWhileItTurns", TurnRow, TurnColumn, false, true}),
    CaseName{});

TEST_F(BoardViewTest, DropDuringRotationSwapsAtOnceAndTheTurnFinishesInTheNewCell) {
    StartBoard();
    Tile& turn = TileAt(TurnRow, TurnColumn);
    const TileRotation before = turn.Rotation;
    ASSERT_TRUE(TapTurns(TurnRow, TurnColumn));
    Frame(0.5);

    // The turning tile is dropped on the top-right one.
    DragBetween(CellCenter(TurnRow, TurnColumn), CellCenter(2, 2));
    EXPECT_EQ(&TileAt(2, 2), &turn);
    EXPECT_EQ(scene().Tweens().Count(), 1u);
    EXPECT_EQ(turn.Rotation, before);
    EXPECT_EQ(ObjectOf(turn).AnchoredPosition(), CellCenter(2, 2));

    Frame(0.5);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_NE(turn.Rotation, before);
    EXPECT_EQ(GamePreferences::BoardChanges(), 2);
    ExpectObjectsFollowModel();
}

// Lock and unlock as the game manager drives them, with the padding animation.
class LockTest : public BoardViewTest {
  protected:
    void SetUp() override { StartBoard(); }
    // True when every tile's drag handler is locked, false when none is.
    bool HandlersLocked() const {
        int locked = 0;
        for (int k = 0; k < 9; ++k)
            locked += ObjectAt(k / 3, k % 3).GetComponent<DragAndDropHandler>()->IsLocked();
        EXPECT_TRUE(locked == 0 || locked == 9);
        return locked == 9;
    }
};

TEST_F(LockTest, AnimatedLockClosesTheGapsWithQuadraticEasing) {
    renderer->Lock(true);
    EXPECT_FALSE(TapTurns(PassRow, PassColumn));
    EXPECT_TRUE(HandlersLocked());
    Frame(0.25);  // 2t^2 = 0.125 of the way
    EXPECT_NEAR(PaddingInForce(), 0.05f * 0.875f, 1e-6);
    Frame(0.25);
    EXPECT_NEAR(PaddingInForce(), 0.025f, 1e-6);
    // A size change meanwhile uses the padding reached so far.
    boardObject->SetSize({600.0f, 600.0f});
    Frame();
    EXPECT_NEAR(ObjectAt(0, 0).Size().x, 200.0f * (1.0f - 4.0f * 0.025f), 1e-3);
    Frame(0.5);
    EXPECT_EQ(PaddingInForce(), 0.0f);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_FLOAT_EQ(ObjectAt(0, 0).Size().x, 200.0f);
    ExpectObjectsFollowModel();
}

TEST_F(LockTest, UnlockMidwayStopsTheAnimationAndRestoresThePadding) {
    renderer->Lock(true);
    Frame(0.5);
    renderer->Unlock();
    EXPECT_FALSE(HandlersLocked());
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_TRUE(TapTurns(PassRow, PassColumn));
    Frame(0.3);
    Frame(1.0);
    EXPECT_NEAR(PaddingInForce(), 0.05f, 1e-6);
    EXPECT_FLOAT_EQ(ObjectAt(1, 1).Size().x, 160.0f);
    ExpectObjectsFollowModel();
}

TEST_F(LockTest, RepeatedLockLeavesOneAnimationThatUnlockStops) {
    renderer->Lock(true);
    Frame(0.6);
    renderer->Lock(true);  // e.g. a turn that still solves the board completes meanwhile
    Frame(0.6);            // the first animation would have ended here
    // 1 - (2 - 2t)^2 / 2 at t = 0.6 leaves 0.32 of the way: 0.05 -> 0.016 -> 0.00512.
    EXPECT_EQ(scene().Tweens().Count(), 1u);
    EXPECT_NEAR(PaddingInForce(), 0.00512f, 1e-6);
    renderer->Unlock();
    Frame(0.5);
    Frame(0.5);
    EXPECT_NEAR(PaddingInForce(), 0.05f, 1e-6);
    ExpectObjectsFollowModel();
}

TEST_F(LockTest, LockWithoutAnimationClosesAtOnce) {
    renderer->Lock(false);
    EXPECT_EQ(PaddingInForce(), 0.0f);
    EXPECT_EQ(scene().Tweens().Count(), 0u);
    EXPECT_FLOAT_EQ(ObjectAt(2, 2).Size().x, 200.0f);
    EXPECT_TRUE(HandlersLocked());
}

TEST_F(BoardViewTest, WinByTapLocksInsideTheCompletionAndLaterTapsAreIgnored) {
    const auto [tiles, cell] = OneTapFromSolved();
    ASSERT_FALSE(tiles.empty());
    StartBoard(tiles);
    ASSERT_TRUE(TapTurns(cell / 3, cell % 3));
    Frame(1.0);
    EXPECT_TRUE(manager->IsLevelSolved());
    EXPECT_EQ(GamePreferences::LastUnlockedLevel(), 1);
    // The turn is over and the gaps have begun to close: the one animation left is the lock's.
    EXPECT_EQ(scene().Tweens().Count(), 1u);
    Frame(0.25);
    EXPECT_NEAR(PaddingInForce(), 0.05f * 0.875f, 1e-6);

    EXPECT_FALSE(TapTurns(cell / 3, cell % 3));
    EXPECT_EQ(scene().Tweens().Count(), 1u);
}

class RestoredWinTest : public BoardViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RestoredWinTest, SolvedBoardComesUpLockedWhicheverStartsFirst) {
    const Solver::SolutionRange solutions = Solver::GetSolutions(Level::Get(0));
    BuildBoard(GamePreferences::Serialize(*solutions.begin()), 0, {900.0f, 600.0f}, 0.05f,
               GetParam());
    FirstFrame();
    EXPECT_EQ(PaddingInForce(), 0.0f);
    EXPECT_FLOAT_EQ(ObjectAt(0, 0).Size().x, 200.0f);
    for (int k = 0; k < 9; ++k) {
        if (TileAt(k / 3, k % 3).CanRotate()) {
            EXPECT_FALSE(TapTurns(k / 3, k % 3)) << k;
        }
    }
    const Tile& tile = TileAt(0, 0);
    DragBetween(CellCenter(0, 0), CellCenter(2, 2));
    EXPECT_EQ(&TileAt(0, 0), &tile);
    EXPECT_TRUE(PlayedClips().empty());
}

INSTANTIATE_TEST_SUITE_P(StartOrder, RestoredWinTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& order) {
                             return order.param ? "ManagerFirst" : "RendererFirst";
                         });

// Hints: the analytics event, the marked tiles and the alpha restored by the next press.
class HintTest : public BoardViewTest {
  protected:
    void SetUp() override {
        StartBoard(DefaultTiles, 3);
        GamePreferences::SetBoardChanges(7);
    }
    // A copy of the board's arrangement as new tiles.
    TileGrid CopyOfBoard() const {
        TileGrid copy;
        for (int k = 0; k < 9; ++k) {
            const Tile& tile = TileAt(k / 3, k % 3);
            copy[k / 3][k % 3] = std::make_shared<Tile>(tile.Type, tile.Rotation);
        }
        return copy;
    }
    // The colour the tile at a cell has without a hint.
    Color ValidityColour(int row, int column) const {
        const Color level = LevelColorProvider::GetLevelColor(3);
        return board().IsTileValid(row, column) ? level : ColorMethods::Desaturated(level, 0.5f);
    }
    Color ColourAt(int row, int column) const {
        return ObjectAt(row, column).GetComponent<Image>()->color;
    }
    // A press and release on empty canvas, away from every tile.
    void PressElsewhere() {
        null.events.Pointer(PointerEvent::Type::Down, {750.0f, 550.0f});
        Frame();
        null.events.Pointer(PointerEvent::Type::Up, {750.0f, 550.0f});
        Frame();
    }
    // True when a hint is armed to be hidden: a press then makes a see-through tile opaque.
    bool PressHidesHint() {
        Image& image = *ObjectAt(1, 1).GetComponent<Image>();
        const Color before = image.color;
        image.color.a = 0.25f;
        PressElsewhere();
        const bool hidden = image.color.a == 1.0f;
        image.color = before;
        return hidden;
    }
};

TEST_F(HintTest, BoardEqualToTheHintKeepsValidityColoursAndStillReports) {
    EXPECT_FALSE(PressHidesHint());
    renderer->ShowHint(CopyOfBoard());
    ASSERT_EQ(analytics.custom.size(), 1u);
    EXPECT_EQ(analytics.custom[0].name, "hint");
    const AnalyticsParameters expected{{"level", 3}, {"board_changes", 7}};
    EXPECT_EQ(analytics.custom[0].parameters, expected);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(ColourAt(k / 3, k % 3), ValidityColour(k / 3, k % 3));
    EXPECT_TRUE(PressHidesHint());
}

TEST_F(HintTest, DifferingTilesAreMarkedAndThePressRestoresOnlyTheirAlpha) {
    TileGrid hint = CopyOfBoard();
    hint[PassRow][PassColumn]->RotateRight();          // another rotation
    std::swap(hint[TurnRow][TurnColumn], hint[2][2]);  // other types
    renderer->ShowHint(hint);
    const Color marked = renderer->hintIncorrectColor;
    for (int k = 0; k < 9; ++k) {
        const int row = k / 3, column = k % 3;
        const bool differs =
            k == PassRow * 3 + PassColumn || k == TurnRow * 3 + TurnColumn || k == 8;
        EXPECT_EQ(ColourAt(row, column), differs ? marked : ValidityColour(row, column)) << k;
    }
    // No press yet: the hint stays.
    Frame(1.0);
    EXPECT_EQ(ColourAt(2, 2), marked);
    // A press anywhere, even on empty canvas, hides it; the hue stays until a recolouring.
    null.events.Pointer(PointerEvent::Type::Down, {750.0f, 550.0f});
    Frame();
    EXPECT_EQ(ColourAt(2, 2), (Color{marked.r, marked.g, marked.b, 1.0f}));
    EXPECT_EQ(ColourAt(1, 1), ValidityColour(1, 1));
    null.events.Pointer(PointerEvent::Type::Up, {750.0f, 550.0f});
    Frame();
    // Hidden once: the next press finds nothing to hide.
    EXPECT_FALSE(PressHidesHint());
    board().Swap(TileAt(1, 0), TileAt(1, 1));
    EXPECT_EQ(ColourAt(2, 2), ValidityColour(2, 2));
}

}  // namespace
}  // namespace nt::test
