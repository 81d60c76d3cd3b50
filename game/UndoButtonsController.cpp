/*
 * Connects three buttons to the game manager's level flow and refreshes their enabled state at
 * start and on history changes.
 */
#include "game/UndoButtonsController.h"

#include "game/GameManager.h"

namespace nt {

void UndoButtonsController::Start() {
    // Flow() is looked up at each click, not captured here.
    _undo.Wire(undoButton, [this] { gameManager->Flow().Undo(); });
    _redo.Wire(redoButton, [this] { gameManager->Flow().Redo(); });
    _restart.Wire(restartButton, [this] { gameManager->Flow().Restart(); });
    UpdateButtonsVisibility();
    _historyToken = gameManager->OnHistoryChange.Add([this] { UpdateButtonsVisibility(); });
}

void UndoButtonsController::OnDestroy() {
    // The subscribed callback captures this object, so it must be removed before the object goes.
    if (gameManager != nullptr)
        gameManager->OnHistoryChange.Remove(_historyToken);
    _historyToken = 0;
    for (WiredButton* button : {&_undo, &_redo, &_restart})
        button->Unwire();
}

void UndoButtonsController::UpdateButtonsVisibility() {
    _undo.SetEnabledInPlace(gameManager->Flow().CanUndo());
    _redo.SetEnabledInPlace(gameManager->Flow().CanRedo());
    _restart.SetEnabledInPlace(true);
}

}  // namespace nt
