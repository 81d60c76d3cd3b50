#pragma once
// A loaded sound, as scene fields hold it.

#include <string>

#include "engine/platform/Audio.h"

namespace nt {

// The default clip, id 0, plays silently, as does a clip whose file is missing.
struct AudioClip {
    ClipId id = 0;

    // `path` as "sound/win.wav"; `streamed` suits long music.
    static AudioClip Load(IAudio& audio, const std::string& path, bool streamed = false);
};

}  // namespace nt
