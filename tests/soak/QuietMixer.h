#pragma once
// A silent mixer that keeps only the voices still sounding, so a long run's memory stays flat.

#include <map>
#include <string>

#include "engine/platform/Audio.h"

namespace nt::test {

// Like the null mixer, voices never end on their own; unlike it, nothing is recorded and a
// stopped voice is forgotten. Every audio source stops its old voice before the next, so the
// number of voices stays bounded by the number of sources.
class QuietMixer : public IAudio {
  public:
    // Gives each new path the next id; the same path gives the same id.
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    // Starts a new voice.
    VoiceId Play(ClipId clip) override;
    // Holds a voice.
    void Pause(VoiceId voice) override;
    // Continues a held voice.
    void Resume(VoiceId voice) override;
    // Forgets the voice.
    void Stop(VoiceId voice) override { _voices.erase(voice); }
    // True for a started voice that is neither held nor stopped.
    bool IsPlaying(VoiceId voice) const override;
    // True for a held voice.
    bool IsPaused(VoiceId voice) const override;
    // Number of voices not stopped.
    std::size_t Voices() const { return _voices.size(); }

  private:
    std::map<std::string, ClipId> _clips;
    // Voice → held.
    std::map<VoiceId, bool> _voices;
    VoiceId _lastVoice = 0;
};

}  // namespace nt::test
