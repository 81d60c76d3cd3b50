// Browser (and the desktop's tests of the browser's sound): sound with SDL2_mixer: effects as
// chunks on mixing channels, long music streamed.

#pragma once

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
typedef union SDL_Event SDL_Event;

namespace nt {

// When the audio device opens. A page's audio cannot sound before the player's first gesture
// anyway, and opening it (the browser's AudioContext) is the longest single step before the
// first frame; so there it opens when asked, after that frame.
enum class AudioDevice { OpenAtStart, OpenWhenAsked };

// IAudio over SDL2_mixer. Without an audio device it logs one line and stays silent: clips
// still load as ids and every voice ends at once. When a voice finishes, an SDL event wakes
// the main loop so the game notices in its next frame. While the window is hidden or
// minimised (in the browser: the tab is hidden) the music holds, and it goes on when the
// window shows again; the game sees it playing throughout, so its playlist does not move on.
// Until a device opened when asked is there, music the game starts counts as playing and
// starts with the device; effects played before then are not heard.
class SdlAudio : public IAudio {
  public:
    // Reads clips from `resources`.
    SdlAudio(IResources& resources, ILog& log, AudioDevice device = AudioDevice::OpenAtStart);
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

    // Opens a device that was to open when asked; nothing once it is open or has failed.
    void OpenDevice();

  private:
    static constexpr int Channels = 16;

    enum class Device { Waiting, Open, Silent };

    struct Clip {
        std::string path;
        bool streamed = false;
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        // Music decodes from these while it plays (they are read when it first plays: a
        // playlist of several minutes would otherwise be read before the first frame, though
        // only its first clip plays then); an effect's, until the device decodes them.
        std::vector<std::uint8_t> bytes;
        // Missing or damaged, found out when decoded: plays silently, logged once.
        bool broken = false;
    };

    // Decodes an effect, or reads and opens music; false (logged) if it cannot.
    bool Decode(Clip& clip);
    // Starts the music of `clip` as voice `voice`, held if the game paused it or the window
    // is hidden; false (logged) if it cannot.
    bool StartMusic(Clip& clip);

    int ChannelOf(VoiceId voice) const;
    bool IsMusic(VoiceId voice) const;
    // The music voice has a clip playing or waiting for the device, held or not.
    bool MusicSounds() const;

    // Holds or continues the music as the window hides or shows; a watch on SDL's queue, so
    // it also works while the main loop sleeps.
    static int OnEvent(void* self, SDL_Event* event);
    void SetHidden(bool hidden);

    // In the browser the page mixes even silence while its audio runs: it is held once the
    // game has wanted no sound for a while and runs again when something plays. Nothing on
    // the desktop.
    void Want(bool sound);
    // Holds the page's audio in a moment if by then nothing sounds. The page never ends the
    // audio object (it lives as long as the page), so the moment comes while it is there.
    void HoldWhenQuiet();
    static void HoldIfStillQuiet(void* self);

    IResources& _resources;
    ILog& _log;
    Device _device = Device::Silent;
    std::vector<Clip> _clips;  // ClipId n is _clips[n - 1]
    std::unordered_map<std::string, ClipId> _byKey;
    std::array<VoiceId, Channels> _channelVoice{};
    VoiceId _musicVoice = 0;
    // The clip of the music voice while the device is not open yet.
    ClipId _waitingMusic = 0;
    VoiceId _lastVoice = 0;
    // The game paused the music (the mixer may also hold it for a hidden window).
    bool _musicPaused = false;
    bool _hidden = false;
};

}  // namespace nt
