// Desktop and browser: sound through the game's own mixer on an SDL audio device, effects decoded
// from WAV when they first play, music decoded from Ogg Vorbis (or WAV) while it plays.

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Audio.h"
#include "platform/sdl/Mixer.h"

namespace nt {

// IAudio over one SDL audio device and Mixer. Every decision about the device (open, hold,
// close, open again) is taken on the game's loop: in Play and the other calls, and in Tick(),
// which the loop calls after each frame and wakes for at SecondsUntilDue(). The device's
// callback only mixes and notes, in atomics, when the mix fell silent; it pushes no event.
//
// The device runs only while something sounds: it opens with the first voice and closes (in
// the browser: holds, with the page's audio suspended) 1.5 s after the last sound, so a quiet
// game has no audio thread waking the machine. Without a sound device, or when the sound
// server goes away, it logs one line and plays on silently: effects are not heard, music keeps
// its place and counts as playing; the loop tries the device again now and then (sooner after
// a fresh failure, up to every few seconds) and the sound comes back with the server. While
// the window is hidden or minimised the music holds and goes on when it shows again; the game
// sees it playing. Music fades in and out over a few milliseconds, and so does everything when
// the game quits.
class DeviceAudio : public IAudio {
  public:
    // Silence this long after the last sound closes the device.
    static constexpr std::chrono::milliseconds SilenceBeforeClosing{1500};

    // With `startNow` false no device opens before StartDevice(): voices wait, silent, so a
    // game's first frame does not wait for the sound system; music played before then counts
    // as playing and its file is read only when the device may start.
    DeviceAudio(IResources& resources, ILog& log, bool startNow = true);
    // Fades out what sounds, then closes the device.
    ~DeviceAudio() override;
    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // Lets the device open; voices waiting for it start.
    void StartDevice();
    // While `awaiting`, the sound files may still arrive (in the browser, after the first
    // frame): a missing effect is not missing yet.
    void AwaitFiles(bool awaiting);
    // True while the device is open (for tests and measurements).
    bool DeviceOpen() const;
    // Stereo frames the device has taken from the mixer so far (for tests and measurements).
    std::uint64_t FramesTaken() const { return _framesTaken.load(); }

    // On the game's loop after each frame: holds or continues the music as the window hides
    // (`windowHidden`) or shows, closes the device after the silence, notices a device that
    // went away and opens it again when music waits for it.
    void Tick(bool windowHidden);
    // Seconds until Tick() has something to do without any call in between; negative when
    // nothing is due.
    double SecondsUntilDue() const;

    // Once per path and kind. Music is read when it first plays, and so are effects in the
    // browser; on the desktop an effect is read now (unless the files are awaited), and a
    // missing or damaged one gives 0. A clip that cannot be read gives a log line and plays
    // nothing from then on (while the files are awaited, a missing effect is silent and looked
    // for again at its next play).
    ClipId LoadClip(const std::string& resourcePath, bool streamed) override;
    // A streamed clip replaces the music playing. 0 when nothing could play.
    VoiceId Play(ClipId clip) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    bool IsPaused(VoiceId voice) const override;

  private:
    using Clock = std::chrono::steady_clock;

    struct Clip {
        std::string path;  // read when first played; empty once found missing or damaged
        bool streamed = false;
        std::shared_ptr<const StereoFrames> effect;
        int effectChannels = 2;
        std::shared_ptr<const std::vector<std::uint8_t>> musicBytes;
    };

    // The device's callback, on SDL's audio thread (in the browser, on the page's).
    static void Fill(void* self, std::uint8_t* stream, int length);
    // Opens the device if allowed and not open, and lets it run; false when there is none
    // (logged once, and tried again after a while).
    bool EnsureRunning();
    bool Open();
    // No device now: one line, the effects end, and the next try waits a while longer.
    void Failed(const std::string& message);
    void CloseDevice();
    // Lets the open device play, or holds it.
    void RunDevice(bool running);
    // True when the open device stopped by itself (it or its server went away).
    bool DeviceStopped() const;
    // Called with _mixerMutex held: the mix holds music that should sound.
    bool MusicWaiting() const;
    bool OpenMusic(Clip& clip);
    // Reads and decodes an effect at its first play; false (with a log line) when it cannot.
    bool OpenEffect(Clip& clip);
    // Reads a music clip and hands it to the mixer; false (with a log line) when it cannot.
    bool StartMusic(ClipId clip);
    std::unique_ptr<IMusicStream> MusicStream(const Clip& clip);
    int ChannelOf(VoiceId voice) const;

    IResources& _resources;
    ILog& _log;
    std::vector<Clip> _clips;  // ClipId n is _clips[n - 1]
    std::unordered_map<std::string, ClipId> _byKey;
    std::array<VoiceId, Mixer::Channels> _channelVoice{};
    VoiceId _musicVoice = 0;
    // Music asked for before the device may start: read and started by StartDevice() (in the
    // browser its file may arrive only after the first frame).
    ClipId _waitingMusic = 0;
    bool _waitingPaused = false;
    VoiceId _lastVoice = 0;

    // The mixer is shared with the device's callback, under _mixerMutex; no SDL call is made
    // while it is held, and the callback takes no other lock.
    mutable std::mutex _mixerMutex;
    Mixer _mixer;
    // When the mix last fell silent (steady clock, nanoseconds); 0 while something sounds.
    // Written by the callback and by the game's thread, under _mixerMutex.
    std::atomic<std::int64_t> _quietSince{0};
    std::atomic<std::uint64_t> _fills{0};        // buffers the callback filled
    std::atomic<std::uint64_t> _framesTaken{0};  // the frames in them

    // The rest belongs to the game's thread.
    std::uint32_t _device = 0;
    bool _allowed = false;
    bool _awaitingFiles = false;
    bool _subsystem = false;
    bool _hidden = false;
    bool _holding = false;          // browser: the device is paused, its page audio suspended
    bool _reported = false;         // the missing sound is in the log
    Clock::time_point _retryAt{};   // no new try before this
    Clock::duration _retryDelay{};  // the wait after the next failure
#ifdef __EMSCRIPTEN__
    // The page's worklet output: the frames it asked for are mixed here, then copied to it.
    std::vector<std::int16_t> _pageFrames;
    bool _workletFailed = false;  // its script did not load; SDL's output plays instead
#endif
};

}  // namespace nt
