#pragma once
// Audio playback: clips and the voices that play them.

#include <cstdint>
#include <string>

namespace nt {

// A loaded sound; 0 is no sound (a missing file, logged), which plays silently.
using ClipId = std::uint32_t;
// One playback of a clip; 0 is none.
using VoiceId = std::uint32_t;

// The mixer.
class IAudio {
  public:
    virtual ~IAudio() = default;
    // Loads a clip from the resource path (e.g. "sound/win.wav"). `streamed` suits long music,
    // decoded while it plays; only one streamed clip plays at a time.
    virtual ClipId LoadClip(const std::string& resourcePath, bool streamed) = 0;
    // Starts the clip from its beginning and returns the voice playing it.
    virtual VoiceId Play(ClipId clip) = 0;
    // Holds the voice where it is.
    virtual void Pause(VoiceId voice) = 0;
    // Continues a paused voice.
    virtual void Resume(VoiceId voice) = 0;
    // Stops the voice for good.
    virtual void Stop(VoiceId voice) = 0;
    // True while the voice sounds: started, not paused, not finished.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // True while the voice is held by Pause.
    virtual bool IsPaused(VoiceId voice) const = 0;
};

}  // namespace nt
