// Desktop: sound through the game's own mixer on an SDL audio device, effects decoded from
// WAV when loaded, music decoded from Ogg Vorbis (or WAV) while it plays.

#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Audio.h"
#include "platform/sdl/Mixer.h"

typedef union SDL_Event SDL_Event;

namespace nt {

// IAudio over one SDL audio device and Mixer. The device runs only while something sounds:
// it opens with the first voice and closes after a moment of silence, so a quiet game has no
// audio thread waking the machine. Without an audio device it logs one line and stays silent:
// clips still load as ids and voices end at once. When a voice finishes, an SDL event wakes
// the main loop so the game notices in its next frame. While the window is hidden or
// minimised the music holds and goes on when it shows again; the game sees it playing.
class DeviceAudio : public IAudio {
  public:
    // With `startNow` false no device opens before StartDevice(): voices wait, silent, so a
    // game's first frame does not wait for the sound system.
    DeviceAudio(IResources& resources, ILog& log, bool startNow = true);
    // Stops everything and closes the device.
    ~DeviceAudio() override;
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // Lets the device open; voices waiting for it start.
    void StartDevice();
    // True while the device is open (for tests and measurements).
    bool DeviceOpen() const;

    // Once per path and kind; 0 and a log line when missing or damaged. Music is read when
    // first played.
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    // A streamed clip replaces the music playing. 0 when nothing could play.
    VoiceId Play(ClipId clip) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

  private:
    struct Clip {
        std::shared_ptr<const StereoFrames> effect;
        int effectChannels = 2;
        std::shared_ptr<const std::vector<std::uint8_t>> musicBytes;
        std::string musicPath;  // music, read when first played
    };

    // What one opened device's callback reads: a device being closed is retired first and
    // plays silence from then on.
    struct Feed {
        DeviceAudio* audio = nullptr;
        std::atomic<bool> retired{false};
        bool sounding = true;  // the device thread's own view
    };

    // The device's callback, on SDL's audio thread; `feed` is its Feed.
    static void Fill(void* feed, std::uint8_t* stream, int length);
    // Closes the device once it has been silent for a while; its own thread.
    void Keep();
    // Opens the device if allowed and not open; false (logged once) when there is none.
    bool EnsureOpen();
    void CloseDevice();
    bool OpenMusic(Clip& clip);
    std::unique_ptr<IMusicStream> MusicStream(const Clip& clip);
    int ChannelOf(VoiceId voice) const;

    // Holds or continues the music as the window hides or shows; a watch on SDL's queue, so it
    // also works while the main loop sleeps.
    static int OnEvent(void* self, SDL_Event* event);

    IResources& _resources;
    ILog& _log;
    std::vector<Clip> _clips;  // ClipId n is _clips[n - 1]
    std::unordered_map<std::string, ClipId> _byKey;
    std::array<VoiceId, Mixer::Channels> _channelVoice{};
    VoiceId _musicVoice = 0;
    ClipId _waitingMusic = 0;  // played before the device could start: begins with it
    VoiceId _lastVoice = 0;

    // The mixer is shared with the devices' threads, under _mixerMutex. _mutex orders opening
    // and closing between the game's thread and the keeper; no SDL call is made under
    // _mixerMutex, so neither waits for the other.
    mutable std::mutex _mutex;
    mutable std::mutex _mixerMutex;
    std::mutex _closeMutex;  // held by the keeper while a device closes
    std::atomic<bool> _closing{false};
    Mixer _mixer;
    std::uint32_t _device = 0;
    std::unique_ptr<Feed> _feed;
    bool _allowed = false;
    bool _failed = false;
    bool _subsystem = false;
    bool _stopping = false;
    std::counting_semaphore<1 << 20> _silence{0};  // released when the mix falls silent
    std::condition_variable _stop;
    std::thread _keeper;
};

}  // namespace nt
