#pragma once
// The settings button and its card, added to the game's scene.

#include "engine/Components.h"

namespace nt {

// Makes `button` (in the button bar) open the settings card: music, sound, fullscreen where the
// platform can switch it, and the colour-blind-safe palette. Drops a damaged palette setting
// first, with one log line.
void AddSettings(SceneObject& button, const AudioClip& click);

}  // namespace nt
