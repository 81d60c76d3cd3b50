#pragma once
// The scene's parts for taking moves back, jumping between levels and learning the game.

#include "engine/Components.h"

namespace nt {

class GameManager;

// A row of undo, redo and restart buttons as the last child of `bar`, wired to the game
// manager; the row closes up round the buttons it offers. Returns the row.
SceneObject& AddUndoButtons(SceneObject& bar, GameManager& gameManager, const AudioClip& click);

// Makes the level number a button that opens the level grid: a faint face behind the number
// that takes the press, with the bars' click.
void OpenLevelGridFromNumber(SceneObject& number, GameManager& gameManager, const AudioClip& click);

// The "?" button as the last child of `bar`; it opens the how-to-play card, and opens it by
// itself on the very first start when `showAtFirstStart`.
SceneObject& AddHelpButton(SceneObject& bar, const AudioClip& click, bool showAtFirstStart);

}  // namespace nt
