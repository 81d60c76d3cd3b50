#pragma once
// What the music and sound buttons share: finding their parts and showing their state.

#include <functional>

#include "engine/Components.h"

namespace nt {

// Adds `onClick` to the button on `owner`'s object and returns that button (null if none).
Button* ListenToOwnButton(Component& owner, std::function<void()> onClick);
// Shows `onSprite` on `image` when `on`, else `offSprite`; nothing without an image.
void ShowSwitchSprite(Image* image, bool on, const Sprite& onSprite, const Sprite& offSprite);

}  // namespace nt
