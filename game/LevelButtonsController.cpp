#include "game/LevelButtonsController.h"

#include "game/ActiveButton.h"
#include "game/GameManager.h"

namespace nt {

void LevelButtonsController::Wire(LevelButton& wired, SceneObject* object, bool forward) {
    if (object == nullptr)
        return;
    wired.button = object->GetComponent<Button>();
    wired.image = FindButtonImage(*object);
    if (wired.button != nullptr)
        wired.clickToken = wired.button->AddListener([this, forward] {
            if (forward)
                gameManager->NextLevel();
            else
                gameManager->PreviousLevel();
        });
}

void LevelButtonsController::Unwire(LevelButton& wired) {
    if (wired.button != nullptr && wired.clickToken != 0)
        wired.button->onClick.Remove(wired.clickToken);
    wired.clickToken = 0;
}

void LevelButtonsController::Start() {
    Wire(_previous, previousLevelButton, false);
    Wire(_next, nextLevelButton, true);
    UpdateButtonsVisibility();
    _lastUnlockedToken =
        gameManager->OnLastUnlockedLevelChange.Add([this] { OnLastUnlockedLevelChange(); });
    _levelChangeToken = gameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
}

void LevelButtonsController::OnDestroy() {
    if (gameManager != nullptr) {
        gameManager->OnLastUnlockedLevelChange.Remove(_lastUnlockedToken);
        gameManager->OnLevelChange.Remove(_levelChangeToken);
    }
    _lastUnlockedToken = _levelChangeToken = 0;
    // The buttons may outlive this object; their clicks must not reach it afterwards.
    Unwire(_previous);
    Unwire(_next);
}

void LevelButtonsController::UpdateButtonsVisibility() {
    const bool ring = GameManager::AllLevelsUnlocked();
    const int level = gameManager->GetCurrentLevel();
    const bool previousAllowed = ring || level > 0;
    const bool nextAllowed = ring || level < GameManager::LastUnlockedLevel();
    SetButtonActive(_previous.button, _previous.image, previousAllowed);
    SetButtonActive(_next.button, _next.image, nextAllowed);
}

void LevelButtonsController::OnLevelChange(int /*level*/) {
    UpdateButtonsVisibility();
}

void LevelButtonsController::OnLastUnlockedLevelChange() {
    UpdateButtonsVisibility();
}

}  // namespace nt
