/*
 * Keeps two level-navigation buttons in step with the player's progress. Start wires the clicks,
 * sets the first state and subscribes to three game manager events, which all end in
 * UpdateButtonsVisibility. That method works both states out afresh from the game manager, so the
 * order of events does not matter.
 */
#include "game/LevelButtonsController.h"

#include "game/ActiveButton.h"
#include "game/GameManager.h"

namespace nt {

void LevelButtonsController::Start() {
    _previous.Wire(previousLevelButton, [this] { gameManager->PreviousLevel(); });
    // The mode is read at each click, so this one wiring serves both the ring and an endless run.
    _next.Wire(nextLevelButton, [this] {
        if (gameManager->Mode() == PlayMode::Endless)
            gameManager->Modes().NextEndless(gameManager->Flow());
        else
            gameManager->NextLevel();
    });
    UpdateButtonsVisibility();
    _lastUnlockedToken =
        gameManager->OnLastUnlockedLevelChange.Add([this] { OnLastUnlockedLevelChange(); });
    _levelChangeToken = gameManager->OnLevelChange.Add([this](int level) { OnLevelChange(level); });
    // Only an endless run ties a button to the board being solved, so other modes skip the update.
    _historyToken = gameManager->OnHistoryChange.Add([this] {
        if (gameManager->Mode() == PlayMode::Endless)
            UpdateButtonsVisibility();
    });
}

void LevelButtonsController::OnDestroy() {
    if (gameManager != nullptr) {
        gameManager->OnLastUnlockedLevelChange.Remove(_lastUnlockedToken);
        gameManager->OnLevelChange.Remove(_levelChangeToken);
        gameManager->OnHistoryChange.Remove(_historyToken);
    }
    _lastUnlockedToken = _levelChangeToken = _historyToken = 0;
    // The buttons may outlive this object; their clicks must not reach it afterwards.
    _previous.Unwire();
    _next.Unwire();
}

void LevelButtonsController::UpdateButtonsVisibility() {
    if (const PlayMode mode = gameManager->Mode(); mode != PlayMode::Levels) {
        _previous.SetActive(false);
        _next.SetActive(mode == PlayMode::Endless && gameManager->IsLevelSolved());
        return;
    }
    const bool ring = GameManager::AllLevelsUnlocked();
    const int level = gameManager->GetCurrentLevel();
    const bool previousAllowed = ring || level > 0;
    // Levels count from 0: with last unlocked level 5, level 5 offers only previous, level 0 only
    // next.
    const bool nextAllowed = ring || level < GameManager::LastUnlockedLevel();
    _previous.SetActive(previousAllowed);
    _next.SetActive(nextAllowed);
}

void LevelButtonsController::OnLevelChange(int /*level*/) {
    UpdateButtonsVisibility();
}

void LevelButtonsController::OnLastUnlockedLevelChange() {
    UpdateButtonsVisibility();
}

}  // namespace nt
