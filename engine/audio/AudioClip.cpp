/*
 * Loads a clip through the audio interface and wraps its id.
 */
#include "engine/audio/AudioClip.h"

namespace nt {

AudioClip AudioClip::Load(IAudio& audio, const std::string& path, bool streamed) {
    return AudioClip{audio.LoadClip(path, streamed)};
}

}  // namespace nt
