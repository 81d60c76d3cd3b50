/*
 * Clicks a button through its own pointer handler, but only while it is enabled, interactable and
 * its picture, if it has one, is shown.
 */
#include "game/GameActions.h"

#include "game/ActiveButton.h"

namespace nt {

bool PressOfferedButton(SceneObject* object) {
    if (object == nullptr)
        return false;
    Button* const button = object->GetComponent<Button>();
    const Image* const image = FindButtonImage(*object);
    if (button == nullptr || !button->enabled || !button->interactable ||
        (image != nullptr && !image->enabled))
        return false;
    button->OnPointerClick(PointerEventData{});
    return true;
}

}  // namespace nt
