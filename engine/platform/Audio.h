#pragma once
// Audio playback: clips and the voices that play them.

#include <cstdint>
#include <string>

namespace nt {

// A loaded sound; 0 is no sound (a missing file, logged), which plays silently.
using ClipId = std::uint32_t;
// One playback of a clip, from its beginning; 0 is none.
using VoiceId = std::uint32_t;

class IAudio {
  public:
    virtual ~IAudio() = default;
    // `resourcePath` as "sound/win.wav". `streamed` suits long music, decoded while it plays;
    // only one streamed clip plays at a time.
    virtual ClipId LoadClip(const std::string& resourcePath, bool streamed) = 0;
    virtual VoiceId Play(ClipId clip) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // A stopped voice does not play again.
    virtual void Stop(VoiceId voice) = 0;
    // True while the voice sounds: started, not paused, not finished.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
};

}  // namespace nt
