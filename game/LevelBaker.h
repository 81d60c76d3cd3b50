#pragma once
// Makes the generated levels the player may open next, a slice of every frame.

#include "engine/Components.h"

namespace nt {

class GameManager;

// Every frame, spends at most about FrameShareSeconds of the frame on the game manager's
// levels made ahead (GeneratedModes::Bake: the next endless level, today's puzzle), and asks
// for the next frame while some are left, so they are ready before the player asks for them
// and no frame waits for a whole level.
class LevelBaker : public Component {
  public:
    // The share of a frame the work may take; a slice that starts before it ends may run a
    // few hundred microseconds past it.
    static constexpr double FrameShareSeconds = 0.0015;

    // The game manager, set in the scene.
    GameManager* gameManager = nullptr;

  protected:
    void Update() override;
};

}  // namespace nt
