#pragma once
// Sound with SDL2_mixer: effects as chunks on mixing channels, long music streamed.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Audio.h"

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace nt {

// IAudio over SDL2_mixer. Without an audio device it logs one line and stays silent: clips
// still load as ids and every voice ends at once. When a voice finishes, an SDL event wakes
// the main loop so the game notices in its next frame.
class SdlAudio : public IAudio {
  public:
    // Opens the audio device; reads clips from `resources`.
    SdlAudio(IResources& resources, ILog& log);
    // Stops everything and closes the device.
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Once per path and kind; 0 and a log line when missing or damaged.
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    // A streamed clip replaces the music playing. 0 when nothing could play.
    VoiceId Play(ClipId clip) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

  private:
    static constexpr int Channels = 16;

    struct Clip {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        std::vector<std::uint8_t> streamBytes;  // the music decodes from these while it plays
        std::string deferredPath;               // music not read yet: read when first played
    };

    // Reads and opens a music clip whose loading was put off; false (logged) if it cannot.
    bool OpenDeferredMusic(Clip& clip);

    int ChannelOf(VoiceId voice) const;
    bool IsMusic(VoiceId voice) const;

    IResources& _resources;
    ILog& _log;
    bool _open = false;
    std::vector<Clip> _clips;  // ClipId n is _clips[n - 1]
    std::unordered_map<std::string, ClipId> _byKey;
    std::array<VoiceId, Channels> _channelVoice{};
    VoiceId _musicVoice = 0;
    VoiceId _lastVoice = 0;
};

}  // namespace nt
