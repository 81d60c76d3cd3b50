// Layout, tile objects following the model, and validity colours of the tiles renderer.
#include <random>

#include "base/ArgumentOutOfRange.h"
#include "levels/LevelColors.h"
#include "tests/view/ViewFixture.h"

namespace nt::test {
namespace {

// The expected numbers follow from the input: the pitch is a third of the shorter side, and the
// tile side is pitch * (1 - 4 * padding). For 900 x 600 and 0.05 that is 600 / 3 = 200 and 200 *
// 0.8 = 160.
struct LayoutCase {
    const char* name;
    Vector2 size;
    float padding;
    float tileSide;
    float pitch;
};

class TilesLayoutTest : public BoardViewTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TilesLayoutTest, SizesAndCentresFollowTheRectangleAndPadding) {
    const LayoutCase& c = GetParam();
    StartBoard(DefaultTiles, 0, c.size, c.padding);

    EXPECT_FLOAT_EQ(renderer->CalculateTileSizeWithPadding(), c.pitch);
    EXPECT_NEAR(renderer->CalculateTileSize(), c.tileSide, 1e-4);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vector3 centre = renderer->CalculateLocalTilePosition(row, column);
            // Centres depend on the pitch alone, so padding shrinks a tile about its centre
            // without moving it: column 2 stays at 2.5 * 200 = 500 for paddings 0, 0.05 and 0.25.
            EXPECT_FLOAT_EQ(centre.x, (static_cast<float>(column) + 0.5f) * c.pitch);
            EXPECT_FLOAT_EQ(centre.y, (static_cast<float>(row) + 0.5f) * c.pitch);
            EXPECT_EQ(centre.z, 0.0f);
            // Nothing is drawn outside the square of three pitches in the lower-left corner.
            const auto corners = ObjectAt(row, column).WorldCorners();
            // At padding 0 the last column reaches exactly 500 + 100 = 600, the limit itself,
            // hence the small tolerance for rounding.
            for (const Vector2& corner : corners) {
                EXPECT_LE(corner.x, 3.0f * c.pitch + 1e-3f);
                EXPECT_LE(corner.y, 3.0f * c.pitch + 1e-3f);
            }
        }
    }
    ExpectObjectsFollowModel();
}

// Wide and tall rectangles must give the same layout, as the shorter side decides. A padding of
// 0.25 takes the whole pitch, 1 - 4 * 0.25 = 0, and a zero width makes the pitch zero too, so all
// centres fall on the origin.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, TilesLayoutTest,
    ::testing::Values(LayoutCase{"Wide_p005", {900, 600}, 0.05f, 160.0f, 200.0f},
                      LayoutCase{"Wide_p0_locked", {900, 600}, 0.0f, 200.0f, 200.0f},
                      LayoutCase{"Tall_p005", {600, 900}, 0.05f, 160.0f, 200.0f},
                      LayoutCase{"Wide_p025_vanishes", {900, 600}, 0.25f, 0.0f, 200.0f},
                      LayoutCase{"Empty", {0, 600}, 0.05f, 0.0f, 0.0f}),
    CaseName{});

TEST_F(BoardViewTest, BottomRightCellIsDrawnAt500_100) {
    StartBoard();
    const SceneObject& object = ObjectAt(0, 2);
    // Row 0 is the bottom row: x = 2.5 * 200 and y = 0.5 * 200.
    EXPECT_EQ(object.AnchoredPosition(), (Vector2{500.0f, 100.0f}));
    EXPECT_NEAR(object.WorldCenter().x, 500.0f, 1e-3);
    EXPECT_NEAR(object.WorldCenter().y, 100.0f, 1e-3);
    EXPECT_EQ(object.Parent(), boardObject);
}

TEST_F(BoardViewTest, ObjectsFollowEverySwapShuffleAndResize) {
    StartBoard();
    const unsigned seed = FreshSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Shuffle draws from the board's own generator, so it needs the seed as well for a failing run
    // to be repeatable.
    Board::SeedRandom(seed);
    std::uniform_int_distribution<int> cell(0, 8);
    for (int step = 0; step < 12; ++step) {
        const int a = cell(random);
        const int b = cell(random);
        // Steps 3, 7 and 11 shuffle and the rest swap. Cell numbers run row by row, so 7 means row
        // 2, column 1. Two equal draws change nothing, but the check below still runs.
        if (step % 4 == 3) {
            board().Shuffle();
        } else if (a != b) {
            board().Swap(TileAt(a / 3, a % 3), TileAt(b / 3, b % 3));
        }
        // No frame runs in between, so the objects must already be in place when Swap or Shuffle
        // returns.
        ExpectObjectsFollowModel();
    }
    // A new size re-places every object by its tile's cell now, not where it was created.
    boardObject->SetSize({450.0f, 300.0f});
    Frame();
    // The shorter side is now 300, and 300 / 3 = 100.
    EXPECT_FLOAT_EQ(renderer->CalculateTileSizeWithPadding(), 100.0f);
    ExpectObjectsFollowModel();
}

TEST_F(BoardViewTest, TemplateOfEveryTypeAndOutOfRange) {
    StartBoard();
    const std::pair<TileType, const Template*> table[] = {
        {TileType::Turn, &renderer->turnTileTemplate},
        {TileType::Pass, &renderer->passTileTemplate},
        {TileType::Fork, &renderer->forkTileTemplate},
        {TileType::Crossing, &renderer->crossingTileTemplate},
        {TileType::Bridge, &renderer->bridgeTileTemplate}};
    // Addresses are compared, because the templates are callables without a useful equality and a
    // returned copy would not do.
    for (const auto& [type, expected] : table)
        EXPECT_EQ(&renderer->GetTemplate(type), expected);
    try {
        renderer->GetTemplate(static_cast<TileType>(5));
        FAIL() << "no failure for an unknown tile type";
    } catch (const ArgumentOutOfRange& failure) {
        EXPECT_EQ(failure.ParamName(), "tileType");
        EXPECT_EQ(failure.ActualValue(), 5);
    }
    // Each object is a copy of its own type's template.
    EXPECT_EQ(ObjectAt(0, 0).Name(), "pass");
    EXPECT_EQ(ObjectAt(0, 2).Name(), "crossing");
    EXPECT_EQ(ObjectAt(1, 2).Name(), "bridge");
}

// Valid tiles take the level's colour, the others its washed-out version; returns how many
// tiles are valid.
int ExpectValidityColours(const BoardViewTest& test, Color level, float factor) {
    // The checks below do not stop on a mismatch, so the count covers all nine cells even when a
    // colour is wrong.
    int valid = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool isValid = test.board().IsTileValid(row, column);
            valid += isValid ? 1 : 0;
            // The factor has to equal the renderer's invalidTileDesaturationFactor, which the
            // fixture sets to 0.5.
            const Color expected = isValid ? level : ColorMethods::Desaturated(level, factor);
            EXPECT_EQ(test.ObjectAt(row, column).GetComponent<Image>()->color, expected)
                << row << "," << column;
        }
    }
    return valid;
}

TEST_F(BoardViewTest, ValidityColoursFollowMovesAndLevelChanges) {
    StartBoard(DefaultTiles, 15);
    const Color easy = LevelColorProvider::GetLevelColor(15);
    // The default board mixes both, so both colours are really checked.
    const int valid = ExpectValidityColours(*this, easy, 0.5f);
    EXPECT_GT(valid, 0);
    EXPECT_LT(valid, 9);
    // Washing out must leave alpha alone, or invalid tiles would turn see-through.
    EXPECT_EQ(ColorMethods::Desaturated(easy, 0.5f).a, 1.0f);

    board().Swap(TileAt(0, 0), TileAt(2, 2));
    ExpectValidityColours(*this, easy, 0.5f);

    // Level 17 is the first of another colour.
    manager->NextLevel();
    // Stored levels count from zero: the board started at 15, and NextLevel moves it to 16, the
    // seventeenth level.
    const Color medium = LevelColorProvider::GetLevelColor(16);
    // With equal colours the next check would pass even if the renderer ignored the level change,
    // so the test stops here instead.
    ASSERT_NE(medium, easy);
    ExpectValidityColours(*this, medium, 0.5f);
    ExpectObjectsFollowModel();
}

TEST_F(BoardViewTest, DestroyedRendererNoLongerListens) {
    StartBoard();
    // The renderer need not be the only listener for position changes, so its removal is measured
    // as a difference of one.
    const std::size_t before = board().OnTilePositionChange.Count();
    scene().Destroy(*boardObject);
    // The counts are read a frame later, so the test does not depend on destruction being complete
    // when Destroy returns.
    Frame();
    EXPECT_EQ(board().OnTilePositionChange.Count(), before - 1);
    EXPECT_EQ(board().OnTileRotationChange.Count(), 0u);
    EXPECT_EQ(manager->OnLevelChange.Count(), 0u);
    // The manager holds a plain pointer that destruction does not clear, so it is reset before the
    // swap can make the manager use it.
    manager->tilesRenderer = nullptr;
    board().Swap(TileAt(0, 0), TileAt(0, 1));  // would reach a destroyed renderer otherwise
}

}  // namespace
}  // namespace nt::test
