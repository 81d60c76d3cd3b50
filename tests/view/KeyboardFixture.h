#pragma once
// The board view with the keyboard's cursor and controls on it, and a stand-in button for every
// command the table gives one, which writes its name down when pressed.

#include <string>
#include <vector>

#include "engine/Components.h"
#include "tests/view/ViewFixture.h"
#include "view/BoardCursor.h"
#include "view/GameControls.h"

namespace nt::test {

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
        controls->gameManager = manager;
        SceneObject& bar = root().CreateChild("buttons");
        for (const CommandRow& row : Commands) {
            if (row.place == BarPlace::None)
                continue;
            SceneObject& button = bar.CreateChild(row.name);
            button.AddComponent<Image>();
            button.AddComponent<Button>().AddListener(
                [this, name = row.name] { done.push_back(name); });
            controls->buttons[static_cast<std::size_t>(row.command)] = &button;
        }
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

    // The names of the buttons pressed, in order.
    std::vector<std::string> done;
    BoardCursor* cursor = nullptr;
    GameControls* controls = nullptr;
};

}  // namespace nt::test
