#include "game/ActiveButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace nt {

void SetButtonActive(Button* button, Image* image, bool active) {
    if (button != nullptr)
        button->interactable = active;
    // A hidden image also takes no pointer hits, so an inactive button cannot be pressed.
    if (image != nullptr)
        image->enabled = active;
}

Image* FindButtonImage(const SceneObject& object) {
    return object.GetComponentInChildren<Image>();
}

}  // namespace nt
