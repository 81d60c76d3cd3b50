// The undo, redo and restart buttons over the game manager on the null platform: which of them
// are offered as the history changes, what their presses do to the board, and the history met
// again by a scene built anew over the same store.
#include <gtest/gtest.h>

#include "game/UndoButtonsController.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

class UndoButtonsTest : public GameSceneTest {
  protected:
    // The game scene with the three buttons and their controller over the plain board.
    void StartButtons() {
        BuildScene(false);
        undo = &AddButton("undo");
        redo = &AddButton("redo");
        restart = &AddButton("restart");
        auto& controller = root().CreateChild("moves").AddComponent<UndoButtonsController>();
        controller.gameManager = game;
        controller.undoButton = undo;
        controller.redoButton = redo;
        controller.restartButton = restart;
        StartScene();
    }
    // Undo, redo and restart pressable, as three letters ("U-R" …). Each keeps its picture
    // shown in its place, dimmed exactly while it cannot be pressed.
    std::string Offered() {
        return std::string(Pressable(*undo) ? "U" : "-") + (Pressable(*redo) ? "R" : "-") +
               (Pressable(*restart) ? "S" : "-");
    }
    static bool Pressable(const SceneObject& object) {
        const bool interactable = object.GetComponent<Button>()->interactable;
        const Image& picture = *object.GetComponentInChildren<Image>();
        EXPECT_TRUE(picture.enabled) << object.Name() << " left its place";
        EXPECT_EQ(interactable, picture.color.a > 0.99f) << object.Name() << " dimmed wrongly";
        return interactable;
    }
    std::string BoardText() { return GamePreferences::Serialize(board().Tiles); }

    SceneObject* undo = nullptr;
    SceneObject* redo = nullptr;
    SceneObject* restart = nullptr;
};

TEST_F(UndoButtonsTest, OfferUndoAndRedoWhereTheHistoryAllowsAndRestartAlways) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartButtons();
    EXPECT_EQ(Offered(), "--S");

    board().Swap(*board().Tiles[0][0], *board().Tiles[2][2]);
    const std::string swapped = BoardText();
    EXPECT_EQ(Offered(), "U-S");

    Click(*undo);
    EXPECT_EQ(BoardText(), PlainTiles);
    EXPECT_EQ(Offered(), "-RS");

    Click(*redo);
    EXPECT_EQ(BoardText(), swapped);
    EXPECT_EQ(Offered(), "U-S");

    Click(*restart);
    EXPECT_NE(BoardText(), swapped);
    EXPECT_EQ(Offered(), "U-S");
    Click(*undo);
    EXPECT_EQ(BoardText(), swapped) << "the restart comes undone in one press";

    game->NextLevel();
    EXPECT_EQ(Offered(), "--S");
}

TEST_F(UndoButtonsTest, APressOnAnInactiveButtonDoesNothing) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartButtons();
    Click(*undo);
    Click(*redo);
    EXPECT_EQ(BoardText(), PlainTiles);
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
}

TEST_F(UndoButtonsTest, ASceneBuiltAgainOverTheStoreOffersTheSameSteps) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartButtons();
    board().Swap(*board().Tiles[0][0], *board().Tiles[2][2]);
    board().RotateRight(*board().Tiles[0][1]);
    Click(*undo);
    const std::string shown = BoardText();
    engine.reset();

    StartButtons();
    EXPECT_EQ(BoardText(), shown);
    EXPECT_EQ(Offered(), "URS");
    Click(*undo);
    EXPECT_EQ(BoardText(), PlainTiles);
    EXPECT_TRUE(null.log.Errors().empty());
}

TEST_F(UndoButtonsTest, ADamagedHistoryIsDroppedWithOneErrorLine) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    store.SetString(GamePreferences::HistoryKey, "0;P0T0C0T1F0B0T2F1P1;1;S0012");
    StartButtons();
    EXPECT_EQ(Offered(), "--S");
    EXPECT_EQ(BoardText(), PlainTiles);
    ASSERT_EQ(null.log.Errors().size(), 1u);
    EXPECT_NE(null.log.Errors().front().find("undo history"), std::string::npos);
}

}  // namespace
}  // namespace nt::test
