// The constraint display: pictures marked after every board change, replaced per level, and
// the consistency check of the templates.

#include "levels/Level.h"
#include "levels/LevelColors.h"
#include "solve/BoardConstraint.h"
#include "tests/view/ViewFixture.h"
#include "view/ConstraintImage.h"
#include "view/ConstraintsController.h"
#include "view/ConstraintsPanel.h"

namespace nt::test {
namespace {

// What a display template of a level is made of, for the faults CheckConstraints reports.
enum class Panel { Complete, MissingPicture, NoPanel, TooFewPictures };

// A display template for level index `level`: one picture per constraint, an arrow child on
// each and a forbidden sign child on those of a path that must not exist.
Template DisplayTemplate(int level, Panel kind = Panel::Complete) {
    return [level, kind](SceneObject& display) {
        display.SetName("level" + std::to_string(level + 1));
        if (kind == Panel::NoPanel)
            return;
        auto& panel = display.AddComponent<ConstraintsPanel>();
        const ConstraintList& constraints = Level::Get(level);
        const std::size_t pictures =
            kind == Panel::TooFewPictures ? constraints.size() - 1 : constraints.size();
        for (std::size_t k = 0; k < pictures; ++k) {
            SceneObject& picture = display.CreateChild("picture" + std::to_string(k));
            picture.CreateChild("arrow").AddComponent<Image>();
            if (constraints[k]->Type == ConstraintType::PathNotExists)
                picture.CreateChild("forbidden").AddComponent<Image>();
            panel.ConstraintImages.push_back(&picture.AddComponent<ConstraintImage>());
        }
        if (kind == Panel::MissingPicture)
            panel.ConstraintImages.back() = nullptr;
    };
}

class ConstraintsTest : public BoardViewTest {
  protected:
    // The controller under test, on its own object after the board in tree order.
    ConstraintsController* controller = nullptr;

    // Starts a controller with one template for each of the first `levels` levels (the
    // rest of the catalogue has none), then the board, on level index `level`.
    void StartDisplay(int level, int levels = 48, const std::string& tiles = DefaultTiles) {
        SceneObject& object = root().CreateChild("constraints");
        controller = &object.AddComponent<ConstraintsController>();
        for (int i = 0; i < levels; ++i)
            controller->LevelConstraints.push_back(DisplayTemplate(i));
        BuildBoard(tiles, level);
        controller->GameManager = manager;
        FirstFrame();
    }
    // The pictures of the copy shown now.
    const std::vector<ConstraintImage*>& Pictures() const {
        return controller->CurrentConstraintsObject()
            ->GetComponent<ConstraintsPanel>()
            ->ConstraintImages;
    }
    // Every picture is coloured by whether its constraint holds on the board now.
    void ExpectMarked() const {
        const int level = manager->GetCurrentLevel();
        const ConstraintList& constraints = Level::Get(level);
        ASSERT_EQ(Pictures().size(), constraints.size());
        const Color met = LevelColorProvider::GetLevelColor(level);
        const Color notMet = ColorMethods::Desaturated(met, 0.7f);
        for (std::size_t k = 0; k < constraints.size(); ++k) {
            const bool holds = IsValid(board(), *constraints[k]);
            const SceneObject& picture = Pictures()[k]->GetObject();
            EXPECT_EQ(picture.GetChild(0).GetComponent<Image>()->color, holds ? met : notMet)
                << "picture " << k;
            if (picture.ChildCount() > 1) {
                EXPECT_EQ(picture.GetChild(1).GetComponent<Image>()->color,
                          holds ? ConstraintImage::ForbiddenColor
                                : ColorMethods::Desaturated(ConstraintImage::ForbiddenColor, 0.7f));
            }
        }
    }
};

TEST_F(ConstraintsTest, StartShowsTheLevelsCopyMarkedAsAChild) {
    StartDisplay(5);
    ASSERT_NE(controller->CurrentConstraintsObject(), nullptr);
    EXPECT_EQ(controller->CurrentConstraintsObject()->Parent(), &controller->GetObject());
    EXPECT_EQ(controller->CurrentConstraintsObject()->Name(), "level6");
    ExpectMarked();
    EXPECT_TRUE(null.log.Errors().empty());
}

// A random board (seed printed) on which the two constraints of a level differ, the first
// not holding and the second holding, as serialised tiles; empty when none was found.
std::string BoardWhereOnlySecondHolds(int level) {
    const unsigned seed = FreshSeed();
    Board::SeedRandom(seed);
    const ConstraintList& constraints = Level::Get(level);
    for (int attempt = 0; attempt < 20000; ++attempt) {
        Board board;
        if (!IsValid(board, *constraints[0]) && IsValid(board, *constraints[1]))
            return GamePreferences::Serialize(board.Tiles);
    }
    return {};
}

// The first level with exactly two constraints, one of them a forbidden path.
int TwoConstraintLevelWithForbiddenPath() {
    for (int level = 0; level < Level::Count(); ++level) {
        const ConstraintList& constraints = Level::Get(level);
        if (constraints.size() == 2 && (constraints[0]->Type == ConstraintType::PathNotExists ||
                                        constraints[1]->Type == ConstraintType::PathNotExists))
            return level;
    }
    return -1;
}

TEST_F(ConstraintsTest, OnlyTheSecondOfTwoHolds) {
    const int level = TwoConstraintLevelWithForbiddenPath();
    ASSERT_GE(level, 0);
    const std::string tiles = BoardWhereOnlySecondHolds(level);
    ASSERT_FALSE(tiles.empty());
    StartDisplay(level, 48, tiles);
    const Color colour = LevelColorProvider::GetLevelColor(level);
    EXPECT_EQ(Pictures()[0]->GetObject().GetChild(0).GetComponent<Image>()->color,
              ColorMethods::Desaturated(colour, 0.7f));
    EXPECT_EQ(Pictures()[1]->GetObject().GetChild(0).GetComponent<Image>()->color, colour);
    ExpectMarked();
}

TEST_F(ConstraintsTest, MarkedAfterEveryBoardChange) {
    StartDisplay(3);
    PlayRandomMoves(30, [this] { ExpectMarked(); });
}

TEST_F(ConstraintsTest, LevelChangeReplacesTheCopyAndMarksItAfterTheReshuffle) {
    StartDisplay(47);
    SceneObject* const old = controller->CurrentConstraintsObject();
    manager->NextLevel();  // the ring goes round to the first level
    SceneObject* const shown = controller->CurrentConstraintsObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, old);
    EXPECT_TRUE(old->IsDestroyPending());
    EXPECT_EQ(shown->Name(), "level1");
    ExpectMarked();
    Frame();
    ASSERT_EQ(controller->GetObject().ChildCount(), 1u);
    EXPECT_EQ(&controller->GetObject().GetChild(0), shown);
    EXPECT_TRUE(null.log.Errors().empty());
}

TEST_F(ConstraintsTest, MissingTemplateLogsOnLevelChangeAndShowsNothing) {
    // Templates for levels 1 and 2 only; the game starts on level 3 and moves on to 4.
    StartDisplay(2, 2);
    EXPECT_EQ(controller->CurrentConstraintsObject(), nullptr);
    EXPECT_TRUE(null.log.Errors().empty());  // silent in the start phase
    manager->NextLevel();
    EXPECT_EQ(controller->CurrentConstraintsObject(), nullptr);
    EXPECT_EQ(null.log.Errors(), std::vector<std::string>{"No constraints object for level 4"});
    board().Swap(TileAt(0, 0), TileAt(1, 1));  // nothing to mark, nothing breaks
    manager->PreviousLevel();
    manager->PreviousLevel();
    ASSERT_NE(controller->CurrentConstraintsObject(), nullptr);
    EXPECT_EQ(controller->CurrentConstraintsObject()->Name(), "level2");
    ExpectMarked();
}

TEST_F(ConstraintsTest, CheckConstraintsReportsEveryFaultyLevelInDevelopmentBuilds) {
    StartBoard();
    for (const bool development : {true, false}) {
        SCOPED_TRACE(development ? "development" : "release");
        null.log.Clear();
        null.app.SetDevelopmentBuild(development);
        SceneObject& object = root().CreateChild("constraints");
        auto& check = object.AddComponent<ConstraintsController>();
        check.LevelConstraints = {DisplayTemplate(0),
                                  DisplayTemplate(1, Panel::MissingPicture),
                                  DisplayTemplate(2),
                                  {},
                                  DisplayTemplate(4, Panel::NoPanel),
                                  DisplayTemplate(5, Panel::TooFewPictures),
                                  DisplayTemplate(6, Panel::MissingPicture)};
        check.GameManager = manager;
        Frame();
        const std::vector<std::string> expected =
            development ? std::vector<std::string>{"Level 2 constraints are missing",
                                                   "Level 4 constraints are missing",
                                                   "Level 5 constraints are missing",
                                                   "Level 6 constraints are missing",
                                                   "Level 7 constraints are missing"}
                        : std::vector<std::string>{};
        EXPECT_EQ(null.log.Errors(), expected);
        // The check changes nothing: level 1's copy shows and is marked.
        ASSERT_NE(check.CurrentConstraintsObject(), nullptr);
        EXPECT_EQ(check.CurrentConstraintsObject()->Name(), "level1");
        scene().Destroy(object);
        Frame();
    }
}

TEST_F(ConstraintsTest, PictureWithOneChildHasNoForbiddenSign) {
    StartBoard();
    SceneObject& picture = root().CreateChild("picture");
    Image& arrow = picture.CreateChild("arrow").AddComponent<Image>();
    auto& image = picture.AddComponent<ConstraintImage>();
    const int hard = 40;
    image.SetMet(hard);
    EXPECT_EQ(arrow.color, LevelColorProvider::GetLevelColor(hard));
    image.SetNotMet(hard);
    EXPECT_EQ(arrow.color, ColorMethods::Desaturated(LevelColorProvider::ColorHard, 0.7f));
    EXPECT_EQ(arrow.color.a, 1.0f);
}

TEST_F(ConstraintsTest, DestroyedControllerNoLongerListens) {
    StartDisplay(0);
    const std::size_t before = board().OnBoardChange.Count();
    scene().Destroy(controller->GetObject());
    Frame();
    EXPECT_EQ(board().OnBoardChange.Count(), before - 1);
    board().Swap(TileAt(0, 0), TileAt(1, 1));
    manager->NextLevel();
}

}  // namespace
}  // namespace nt::test
