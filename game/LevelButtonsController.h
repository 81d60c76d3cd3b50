#pragma once
// The previous-level and next-level buttons, offered only where the player's progress allows.

#include "engine/Components.h"
#include "game/ActiveButton.h"

namespace nt {

class GameManager;

// Wires both buttons to the game manager and recomputes which of them is offered whenever the
// level or the last unlocked level changes. On a generated level neither leads round the ring:
// in an endless run next leads to the next endless level while the board solves this one
// (followed through every step of the history), and otherwise both are withheld.
class LevelButtonsController : public Component {
  public:
    // Source of the current level and target of the moves, set in the scene.
    GameManager* gameManager = nullptr;
    // The previous-level button's object: a button and, on it or a child, an image.
    SceneObject* previousLevelButton = nullptr;
    // The next-level button's object, likewise.
    SceneObject* nextLevelButton = nullptr;

    // Offers previous past the first level and next before the last unlocked one; both
    // always once every level is unlocked.
    void UpdateButtonsVisibility();
    // Callback of the game manager's OnLevelChange (the level itself is not needed).
    void OnLevelChange(int level);
    // Callback of the game manager's OnLastUnlockedLevelChange.
    void OnLastUnlockedLevelChange();

  protected:
    // Wires the buttons, sets their state and follows the game manager.
    void Start() override;
    // Stops following the game manager and the buttons.
    void OnDestroy() override;

  private:
    // The previous-level button.
    WiredButton _previous;
    // The next-level button.
    WiredButton _next;
    // The subscription to OnLevelChange.
    EventToken _levelChangeToken = 0;
    // The subscription to OnLastUnlockedLevelChange.
    EventToken _lastUnlockedToken = 0;
    // The subscription to OnHistoryChange, for the endless run.
    EventToken _historyToken = 0;
};

}  // namespace nt
