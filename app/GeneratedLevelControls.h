#pragma once
// The scene's parts for generated levels: the share code under the level number, the levels
// made ahead, and the level a share code on the command line opens.

#include "app/AppOptions.h"
#include "engine/Components.h"

namespace nt {

class GameManager;

// Puts the share code strip under `number` (the level number's object), the level baker on the
// game manager's object and the command line's code in the game manager; a code that opens
// nothing brings up the code card with the reason when the game starts.
void AddGeneratedLevels(SceneObject& number, GameManager& gameManager, const AppOptions& options);

}  // namespace nt
