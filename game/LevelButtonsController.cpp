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
    Wire(previous_, previousLevelButton, false);
    Wire(next_, nextLevelButton, true);
    UpdateButtonsVisibility();
    lastUnlockedToken_ =
        gameManager->OnLastUnlockedLevelChange.Add([this] { OnLastUnlockedLevelChange(); });
    levelChangeToken_ = gameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
}

void LevelButtonsController::OnDestroy() {
    if (gameManager != nullptr) {
        gameManager->OnLastUnlockedLevelChange.Remove(lastUnlockedToken_);
        gameManager->OnLevelChange.Remove(levelChangeToken_);
    }
    lastUnlockedToken_ = levelChangeToken_ = 0;
    // The buttons may outlive this object; their clicks must not reach it afterwards.
    Unwire(previous_);
    Unwire(next_);
}

void LevelButtonsController::UpdateButtonsVisibility() {
    const bool ring = GameManager::AllLevelsUnlocked();
    const int level = gameManager->GetCurrentLevel();
    const bool previousAllowed = ring || level > 0;
    const bool nextAllowed = ring || level < GameManager::LastUnlockedLevel();
    SetButtonActive(previous_.button, previous_.image, previousAllowed);
    SetButtonActive(next_.button, next_.image, nextAllowed);
}

void LevelButtonsController::OnLevelChange(int /*level*/) {
    UpdateButtonsVisibility();
}

void LevelButtonsController::OnLastUnlockedLevelChange() {
    UpdateButtonsVisibility();
}

}  // namespace nt
