#pragma once
// Small builders the scene's parts share: a picture on an object, and a button of the bars.

#include <string>

#include "engine/Components.h"

namespace nt {

// Adds an image of `path` to `object`: aspect kept, tinted, letting the pointer through.
Image& AddPicture(SceneObject& object, const std::string& path, Color tint = {1, 1, 1, 1});

// A new child of `parent` that is a button of the bars: its glyph, the button itself and a
// click that obeys the sound switch.
SceneObject& MakeButton(SceneObject& parent, const std::string& name, const std::string& picture,
                        const AudioClip& click);

}  // namespace nt
