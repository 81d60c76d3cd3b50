#pragma once
// Makes the generated levels the player may open next, a slice of every frame.

#include "engine/Components.h"

namespace nt {

class GameManager;

// Every frame, spends about GeneratedModes::FrameShareSeconds of the frame on the game
// manager's levels made ahead (GeneratedModes::Bake: the next endless level, today's puzzle),
// and asks for the next frame while some are left, so they are ready before the player asks
// for them and no frame waits for a whole level. The first frame bakes nothing.
class LevelBaker : public Component {
  public:
    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool _pastFirstFrame = false;
};

}  // namespace nt
