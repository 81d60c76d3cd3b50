/*
 * Builds one child object under the board that holds both the cursor and its controls, with the
 * controls pointing at that cursor. The renderer, game manager and tracer are passed on as plain
 * pointers, so they must stay valid while these components use them.
 */
#include "app/KeyboardPlay.h"

#include "view/BoardCursor.h"
#include "view/GameControls.h"
#include "view/TilesRenderer.h"

namespace nt {

BoardCursor& AddKeyboardPlay(SceneObject& board, TilesRenderer& renderer,
                             const PerCommand<SceneObject*>& buttons, GameManager& gameManager,
                             TrackTracer& tracer) {
    SceneObject& object = board.CreateChild("Cursor");
    auto& cursor = object.AddComponent<BoardCursor>();
    cursor.tilesRenderer = &renderer;
    cursor.cursorSprite = board.GetScene().Textures().Load("art/cursor.png");
    cursor.carrySprite = board.GetScene().Textures().Load("art/cursor_carry.png");
    auto& controls = object.AddComponent<GameControls>();
    controls.cursor = &cursor;
    controls.buttons = buttons;
    controls.gameManager = &gameManager;
    controls.tracer = &tracer;
    return cursor;
}

}  // namespace nt
