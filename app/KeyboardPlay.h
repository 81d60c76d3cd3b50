#pragma once
// Keyboard and game controller play, added to the game's scene.

#include "engine/Components.h"
#include "view/commands/Commands.h"

namespace nt {

class BoardCursor;
class GameManager;
class TilesRenderer;
class TrackTracer;

// Puts the board cursor on `board` (the tiles renderer's object) with the controls that steer
// it and press the commands' `buttons` for the game's other actions, and trace with `tracer`;
// gives the cursor.
BoardCursor& AddKeyboardPlay(SceneObject& board, TilesRenderer& renderer,
                             const PerCommand<SceneObject*>& buttons, GameManager& gameManager,
                             TrackTracer& tracer);

}  // namespace nt
