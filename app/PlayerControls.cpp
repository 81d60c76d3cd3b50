#include "app/PlayerControls.h"

#include "game/GameManager.h"
#include "game/LevelGrid.h"
#include "view/ClickSound.h"

namespace nt {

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

}  // namespace nt
