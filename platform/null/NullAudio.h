#pragma once
// A mixer that records what would sound.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

namespace nt {

// Records every request. Voices never end on their own; a test ends one with Finish, as if its
// clip had played out.
class NullAudio : public IAudio {
  public:
    enum class Op { Play, Pause, Resume, Stop };
    struct Record {
        Op op;
        ClipId clip;
        VoiceId voice;
    };

    // Each new path gets the next id (1, 2, ...); the same path gets the same id.
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    VoiceId Play(ClipId clip) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

    void Finish(VoiceId voice);
    // Every request in order.
    const std::vector<Record>& History() const { return _history; }
    std::size_t PlayCount(ClipId clip) const;
    // 0 for a path never loaded.
    ClipId ClipOf(const std::string& path) const;
    bool IsStreamed(ClipId clip) const;
    // The most recently started voice and its clip, or 0.
    ClipId LastPlayed() const;
    VoiceId LastVoice() const { return _lastVoice; }

  private:
    struct Voice {
        ClipId clip;
        bool paused;
        bool ended;
    };
    const Voice* Find(VoiceId voice) const;

    std::map<std::string, ClipId> _clips;
    std::map<ClipId, bool> _streamed;
    std::map<VoiceId, Voice> _voices;
    std::vector<Record> _history;
    VoiceId _lastVoice = 0;
};

}  // namespace nt
