#pragma once
// Keyboard and game controller play, added to the game's scene.

#include "engine/Components.h"
#include "view/commands/Commands.h"

namespace nt {

class TilesRenderer;
class TrackTracer;

// Puts the board cursor on `board` (the tiles renderer's object) with the controls that steer
// it and press the commands' `buttons` for the game's other actions, and trace with `tracer`.
void AddKeyboardPlay(SceneObject& board, TilesRenderer& renderer,
                     const PerCommand<SceneObject*>& buttons, TrackTracer& tracer);

}  // namespace nt
