#include "game/LevelBaker.h"

#include "game/GameManager.h"

namespace nt {

void LevelBaker::Start() {
    Wired(gameManager, "gameManager", "no generated level is made ahead");
}

void LevelBaker::Update() {
    if (gameManager == nullptr)
        return;
    // The first frame waits for nothing made ahead: baking starts with the next one.
    if (!_pastFirstFrame) {
        _pastFirstFrame = true;
        GetScene().RequestFrameIn(0.0);
        return;
    }
    const IClock& clock = GetScene().Clock();
    if (gameManager->Modes().Bake([&clock] { return clock.NowSeconds(); },
                                  GeneratedModes::FrameShareSeconds))
        GetScene().RequestFrameIn(0.0);
}

}  // namespace nt
