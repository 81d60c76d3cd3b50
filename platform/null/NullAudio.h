#pragma once
// A mixer that records what would sound.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"

namespace nt {

// Voices never end on their own; a test ends one with Finish, as if its clip had played out.
class NullAudio : public IAudio {
  public:
    // What was asked of the mixer.
    enum class Op { Play, Pause, Resume, Stop };
    // One recorded request.
    struct Record {
        Op op;
        ClipId clip;
        VoiceId voice;
    };

    // Gives each new path the next id (1, 2, ...); the same path gives the same id.
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    // Starts a new voice.
    VoiceId Play(ClipId clip) override;
    // Holds a sounding voice.
    void Pause(VoiceId voice) override;
    // Continues a held voice.
    void Resume(VoiceId voice) override;
    // Ends a voice.
    void Stop(VoiceId voice) override;
    // True for a started voice that is neither held nor ended.
    bool IsPlaying(VoiceId voice) const override;
    // True for a held voice.
    bool IsPaused(VoiceId voice) const override;

    // Ends the voice as if its clip had played to the end.
    void Finish(VoiceId voice);
    // Every request in order.
    const std::vector<Record>& History() const { return _history; }
    // Number of Play requests for the clip.
    std::size_t PlayCount(ClipId clip) const;
    // The id a path was given, or 0.
    ClipId ClipOf(const std::string& path) const;
    // True when the path was loaded as streamed music.
    bool IsStreamed(ClipId clip) const;
    // The clip of the most recently started voice, or 0.
    ClipId LastPlayed() const;
    // The most recently started voice, or 0.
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
