#pragma once
// The board view with the keyboard's cursor and controls on it, and the game's other actions
// written down instead of done.

#include <string>
#include <vector>

#include "game/GameActions.h"
#include "tests/view/ViewFixture.h"
#include "view/BoardCursor.h"
#include "view/GameControls.h"

namespace nt::test {

// Names each action it is asked for, in order.
class RecordingActions : public IGameActions {
  public:
    std::vector<std::string> done;

    void Undo() override { done.push_back("undo"); }
    void Redo() override { done.push_back("redo"); }
    void Restart() override { done.push_back("restart"); }
    void ShowHint() override { done.push_back("hint"); }
    void PreviousLevel() override { done.push_back("previous"); }
    void NextLevel() override { done.push_back("next"); }
    void OpenLevelGrid() override { done.push_back("grid"); }
    void ShowHelp() override { done.push_back("help"); }
    void ToggleMusic() override { done.push_back("music"); }
    void ToggleSound() override { done.push_back("sound"); }
};

// The default board with the cursor on a child of the board, added after the first frame so
// that the tile objects are the board's first nine children.
class KeyboardTest : public BoardViewTest {
  protected:
    void SetUp() override {
        StartBoard();
        SceneObject& object = boardObject->CreateChild("cursor");
        cursor = &object.AddComponent<BoardCursor>();
        cursor->tilesRenderer = renderer;
        controls = &object.AddComponent<GameControls>();
        controls->cursor = cursor;
        controls->actions = &actions;
        Frame();
    }

    // A key going down and up, taken in one frame.
    void Press(KeyCode key, bool shift = false, bool ctrl = false) {
        null.events.Key(key, shift, ctrl);
        Frame();
    }
    template <typename... Keys>
    void Walk(Keys... keys) {
        (Press(keys), ...);
    }
    // The cursor's picture.
    const Image& Picture() const { return *cursor->GetObject().GetComponentInChildren<Image>(); }
    // The cell the cursor's picture covers, whole: centred on it and one pitch wide.
    Cell PictureCell() const {
        const SceneObject& picture = Picture().GetObject();
        EXPECT_FLOAT_EQ(picture.RectSize().x, renderer->CalculateTileSizeWithPadding());
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                if ((picture.WorldCenter() - CellCenter(row, column)).Length() < 1e-3f)
                    return {row, column};
            }
        }
        ADD_FAILURE() << "the cursor covers no cell";
        return {-1, -1};
    }

    RecordingActions actions;
    BoardCursor* cursor = nullptr;
    GameControls* controls = nullptr;
};

}  // namespace nt::test
