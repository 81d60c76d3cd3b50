#pragma once
// A loaded sound, as scene fields hold it.

#include <string>

#include "engine/platform/Audio.h"

namespace nt {

// A sound loaded from a resource path; the default clip (id 0) plays silently.
struct AudioClip {
    // The mixer's clip, 0 for none.
    ClipId id = 0;

    // Loads the clip at `path` (e.g. "sound/win.wav"); `streamed` suits long music.
    static AudioClip Load(IAudio& audio, const std::string& path, bool streamed = false);
};

}  // namespace nt
