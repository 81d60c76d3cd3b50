#pragma once
// Switching a button on and off together with the picture that shows it.

#include <functional>

#include "base/Color.h"
#include "base/Event.h"

namespace nt {

class Button;
class Image;
class SceneObject;

// Makes a button active (interactable, picture shown) or inactive (neither). Either part may
// be missing from the scene object; the other is still switched.
void SetButtonActive(Button* button, Image* image, bool active);

// Makes a button that keeps its slot pressable or not: its picture stays drawn, in `color`
// while it can act and in the theme's inactive glyph colour while it cannot.
void SetButtonEnabledInPlace(Button* button, Image* image, bool active, Color color);

// The picture of a button: the first image on `object` or its children, or null.
Image* FindButtonImage(const SceneObject& object);

// Presses the button on `object` as a click would, if a player could click it now: its
// picture shown and the button enabled and interactable. True when it was pressed; false for a
// null object or one without a button.
bool PressOfferedButton(SceneObject* object);

// A controller's hold on one button: the button and its picture found on a scene object, and a
// click listener that comes off again, so that the button, which may outlive the controller,
// no longer calls into it.
class WiredButton {
  public:
    // Finds the parts on `object` (nothing when null) and makes a click call `onClick`.
    void Wire(SceneObject* object, std::function<void()> onClick);
    // Takes the click listener off.
    void Unwire();
    void SetActive(bool active) const { SetButtonActive(_button, _image, active); }
    // Keeps the picture drawn in its slot, dimmed while the button cannot act.
    void SetEnabledInPlace(bool active) const {
        SetButtonEnabledInPlace(_button, _image, active, _color);
    }

  private:
    Button* _button = nullptr;
    Image* _image = nullptr;
    // The picture's own colour, for when it is pressable.
    Color _color;
    EventToken _clickToken = 0;
};

}  // namespace nt
