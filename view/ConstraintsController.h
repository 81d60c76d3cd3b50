#pragma once
// Shows the current level's constraint pictures and marks each met or not met.

#include <functional>
#include <vector>

#include "engine/Components.h"
#include "model/Board.h"
#include "model/Constraint.h"

namespace nt {

class ConstraintsPanel;
class GameManager;

// Shows a copy of the current level's display template as its own child, replaces it when
// the level changes, and after every board change, and when the player picks other colours,
// draws each picture as met or not met. A generated level has no template of its own:
// GeneratedConstraints makes one from its rules, drawn as the catalogue's are, in the colour of
// its difficulty.
class ConstraintsController : public Component {
  public:
    // Set in the scene. Entry i of LevelConstraints is the display template of level index i
    // and carries a ConstraintsPanel; GeneratedConstraints makes the template of any rules.
    nt::GameManager* GameManager = nullptr;
    std::vector<Template> LevelConstraints;
    std::function<Template(const ConstraintList&)> GeneratedConstraints;

    // The game manager's board.
    Board& GetBoard() const;
    // Run in development builds only: logs "Level N constraints are missing" for every level
    // whose panel lacks a picture, and changes nothing.
    void CheckConstraints();
    // Handlers of the board's change and of the game manager's level change.
    void OnBoardChange();
    void OnLevelChange(int level);
    // Null while no level template is shown.
    SceneObject* CurrentConstraintsObject() const { return _currentConstraintsObject; }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    // Null when the level has no template; a generated level's is made.
    SceneObject* ShowLevel(int level);
    bool PlayingGenerated() const;

    SceneObject* _currentConstraintsObject = nullptr;
    EventToken _boardToken = 0;
    EventToken _levelToken = 0;
    EventToken _paletteToken = 0;
};

}  // namespace nt
