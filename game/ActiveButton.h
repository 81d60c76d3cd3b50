#pragma once
// Switching a button on and off together with the picture that shows it.

namespace nt {

class Button;
class Image;
class SceneObject;

// Makes a button active (interactable, picture shown) or inactive (neither). Either part may
// be missing from the scene object; the other is still switched.
void SetButtonActive(Button* button, Image* image, bool active);

// The picture of a button: the first image on `object` or its children, or null.
Image* FindButtonImage(const SceneObject& object);

}  // namespace nt
