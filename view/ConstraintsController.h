#pragma once
// Shows the current level's constraint pictures and marks each met or not met.

#include <vector>

#include "engine/Components.h"
#include "model/Board.h"

namespace nt {

class ConstraintsPanel;
class GameManager;

// Shows a copy of the current level's display template as its own child, replaces it when
// the level changes, and after every board change draws each picture as met or not met.
class ConstraintsController : public Component {
  public:
    // Source of the board and of the current level; set in the scene.
    nt::GameManager* GameManager = nullptr;
    // Entry i is the display template of level index i, carrying a ConstraintsPanel; set in
    // the scene.
    std::vector<Template> LevelConstraints;

    // The game manager's board.
    Board& GetBoard() const;
    // Logs "Level N constraints are missing" for every level whose panel lacks a picture.
    void CheckConstraints();
    // Handler of the board's change: marks every picture of the shown copy.
    void OnBoardChange();
    // Handler of the game manager's level change: shows the new level's copy.
    void OnLevelChange(int level);
    // The copy shown now, or null.
    SceneObject* CurrentConstraintsObject() const { return _currentConstraintsObject; }

  protected:
    // Checks the templates in development builds, shows and marks the copy, subscribes.
    void Start() override;
    // Unsubscribes from the board and the game manager.
    void OnDestroy() override;

  private:
    // A copy of the template of `level` as a child, or null when there is none.
    SceneObject* ShowLevel(int level);

    // The copy shown now, a child of this object, or null.
    SceneObject* _currentConstraintsObject = nullptr;
    // Subscription to the board's change.
    EventToken _boardToken = 0;
    // Subscription to the game manager's level change.
    EventToken _levelToken = 0;
};

}  // namespace nt
