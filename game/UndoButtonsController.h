#pragma once
// The undo, redo and restart buttons of the button bar.

#include "engine/Components.h"
#include "game/ActiveButton.h"

namespace nt {

class GameManager;

// Wires the three buttons to the game manager. Undo can be pressed while there is a step to
// take back and redo while there is one to make again; restart always. A button that cannot act
// stays in its place, drawn dimmed, so the buttons never move under the finger. Follows the
// game manager's history changes.
class UndoButtonsController : public Component {
  public:
    // Target of the clicks and source of what can be undone, set in the scene.
    GameManager* gameManager = nullptr;
    // Each a button and, on it or a child, its picture.
    SceneObject* undoButton = nullptr;
    SceneObject* redoButton = nullptr;
    SceneObject* restartButton = nullptr;

    // Lets undo and redo be pressed where the history allows.
    void UpdateButtonsVisibility();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    WiredButton _undo;
    WiredButton _redo;
    WiredButton _restart;
    EventToken _historyToken = 0;
};

}  // namespace nt
