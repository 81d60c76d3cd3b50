#pragma once
// The level number as the button that opens the level grid.

#include "engine/Components.h"

namespace nt {

class GameManager;

// Makes the level number a button that opens the level grid: a faint face behind the number
// that takes the press, with the bars' click.
void OpenLevelGridFromNumber(SceneObject& number, GameManager& gameManager, const AudioClip& click);

// Hangs the moves, the par and the stars of a win below the level number.
void AddMovesLabel(SceneObject& number, GameManager& gameManager);

}  // namespace nt
