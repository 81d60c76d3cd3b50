#include "app/KeyboardPlay.h"

#include "view/BoardCursor.h"
#include "view/GameControls.h"
#include "view/TilesRenderer.h"

namespace nt {

void AddKeyboardPlay(SceneObject& board, TilesRenderer& renderer,
                     const PerCommand<SceneObject*>& buttons, TrackTracer& tracer) {
    SceneObject& object = board.CreateChild("Cursor");
    auto& cursor = object.AddComponent<BoardCursor>();
    cursor.tilesRenderer = &renderer;
    cursor.cursorSprite = board.GetScene().Textures().Load("art/cursor.png");
    cursor.carrySprite = board.GetScene().Textures().Load("art/cursor_carry.png");
    auto& controls = object.AddComponent<GameControls>();
    controls.cursor = &cursor;
    controls.buttons = buttons;
    controls.tracer = &tracer;
}

}  // namespace nt
