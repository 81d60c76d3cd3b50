#include "app/PlayerControls.h"

#include "app/RowLayout.h"
#include "app/SceneParts.h"
#include "game/GameManager.h"
#include "game/LevelGrid.h"
#include "game/UndoButtonsController.h"
#include "view/ClickSound.h"
#include "view/HelpCard.h"

namespace nt {

SceneObject& AddUndoButtons(SceneObject& bar, GameManager& gameManager, const AudioClip& click) {
    SceneObject& row = bar.CreateChild("Moves");
    row.AddComponent<RowLayout>().collapseHidden = true;
    auto& controller = row.AddComponent<UndoButtonsController>();
    controller.gameManager = &gameManager;
    controller.undoButton = &MakeButton(row, "Undo", "art/undo.png", click);
    controller.redoButton = &MakeButton(row, "Redo", "art/redo.png", click);
    controller.restartButton = &MakeButton(row, "Restart", "art/restart.png", click);
    return row;
}

void OpenLevelGridFromNumber(SceneObject& number, GameManager& gameManager,
                             const AudioClip& click) {
    auto& face = number.AddComponent<Image>();
    face.sprite = number.GetScene().Textures().Load("art/panel.png");
    face.color = Theme.NumberFace;
    number.AddComponent<Button>().AddListener([&number, &gameManager] {
        if (ModalCard::FindOpen(number.GetScene()) == nullptr)
            LevelGrid::Open(number.GetScene(), gameManager);
    });
    number.AddComponent<ClickSound>().sound = click;
}

SceneObject& AddHelpButton(SceneObject& bar, const AudioClip& click, bool showAtFirstStart) {
    SceneObject& button = MakeButton(bar, "Help", "art/help.png", click);
    button.AddComponent<HelpButtonController>().showAtFirstStart = showAtFirstStart;
    return button;
}

}  // namespace nt
