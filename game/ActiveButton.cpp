/*
 * Switches a button and its picture together, and lets a controller hold or press one. Wire finds
 * both parts and adds the listener, SetActive and SetEnabledInPlace then act on them, and Unwire
 * takes the listener off.
 */
#include "game/ActiveButton.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"

namespace nt {

void SetButtonActive(Button* button, Image* image, bool active) {
    if (button != nullptr)
        button->interactable = active;
    // A hidden image also takes no pointer hits, so an inactive button cannot be pressed.
    if (image != nullptr)
        image->enabled = active;
}

void SetButtonEnabledInPlace(Button* button, Image* image, bool active, Color color) {
    if (button != nullptr)
        button->interactable = active;
    if (image != nullptr) {
        image->enabled = true;
        image->color = active ? color : Theme.InactiveGlyph;
    }
}

Image* FindButtonImage(const SceneObject& object) {
    return object.GetComponentInChildren<Image>();
}

// Wire before the picture is dimmed, since its colour at this moment is kept as the pressable one.
// Call Unwire before wiring again: only one token is kept.
void WiredButton::Wire(SceneObject* object, std::function<void()> onClick) {
    if (object == nullptr)
        return;
    _button = object->GetComponent<Button>();
    _image = FindButtonImage(*object);
    if (_image != nullptr)
        _color = _image->color;
    if (_button != nullptr)
        _clickToken = _button->AddListener(std::move(onClick));
}

void WiredButton::Unwire() {
    if (_button != nullptr && _clickToken != 0)
        _button->onClick.Remove(_clickToken);
    // With the token at 0 a second Unwire does nothing.
    _clickToken = 0;
}

bool PressOfferedButton(SceneObject* object) {
    if (object == nullptr)
        return false;
    Button* const button = object->GetComponent<Button>();
    const Image* const image = FindButtonImage(*object);
    // A button without a picture can still be pressed; a hidden picture blocks it.
    if (button == nullptr || !button->enabled || !button->interactable ||
        (image != nullptr && !image->enabled))
        return false;
    button->OnPointerClick(PointerEventData{});
    return true;
}

}  // namespace nt
