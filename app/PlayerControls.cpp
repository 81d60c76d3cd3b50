/*
 * Turns the level number's object into a button for the level grid and hangs a strip of labels and
 * star pictures beneath it.
 */
#include "app/PlayerControls.h"

#include "app/SceneParts.h"
#include "game/GameManager.h"
#include "game/LevelGrid.h"
#include "game/MovesLabel.h"
#include "view/ClickSound.h"

namespace nt {

void OpenLevelGridFromNumber(SceneObject& number, GameManager& gameManager,
                             const AudioClip& click) {
    auto& face = number.AddComponent<Image>();
    face.sprite = number.GetScene().Textures().Load("art/panel.png");
    face.color = Theme.NumberFace;
    // The listener holds references, not copies, so the game manager must still exist whenever the
    // button is pressed.
    number.AddComponent<Button>().AddListener([&number, &gameManager] {
        // A press while a card is already open does nothing, so the grid is not stacked on top of
        // it.
        if (ModalCard::FindOpen(number.GetScene()) == nullptr)
            LevelGrid::Open(number.GetScene(), gameManager);
    });
    number.AddComponent<ClickSound>().sound = click;
}

void AddMovesLabel(SceneObject& number, GameManager& gameManager) {
    SceneObject& strip = number.CreateChild("Progress");
    for (const char* name : {"Moves", "Par"})
        strip.CreateChild(name).AddComponent<TextLabel>().color = Theme.Detail;
    // The stars start disabled and stay hidden until something enables them.
    for (const char* name : {"Star1", "Star2", "Star3"})
        AddPicture(strip.CreateChild(name), MovesLabel::StarPicture).enabled = false;
    strip.AddComponent<MovesLabel>().gameManager = &gameManager;
}

}  // namespace nt
