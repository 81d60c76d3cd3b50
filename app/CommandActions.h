#pragma once
// What each of the game's buttons does: the action column of the command table
// (view/commands/Commands.h), given to the buttons the bars build from its rows.

#include "app/AppOptions.h"
#include "engine/Components.h"
#include "view/commands/Commands.h"

namespace nt {

class AdManager;
class GameManager;
class TilesRenderer;

// What the buttons' actions wire their components to; set as the scene grows (the tiles
// renderer is there for the button bar, not yet for the level bar above the board).
struct CommandKit {
    GameManager* gameManager = nullptr;
    TilesRenderer* tilesRenderer = nullptr;
    AdManager* adManager = nullptr;
    AudioClip click;
    const AppOptions* options = nullptr;
};

// Adds to `bar`, as its last children in the table's order, the buttons of the commands the
// table places there, each with its picture, the bars' click and its action, and notes each
// in `buttons`.
void AddCommandButtons(SceneObject& bar, BarPlace place, const CommandKit& kit,
                       PerCommand<SceneObject*>& buttons);

}  // namespace nt
