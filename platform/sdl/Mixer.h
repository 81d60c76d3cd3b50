// Desktop and browser: the game's own mixer: sound effects on channels and one music stream, summed
// into 16-bit stereo frames. Plain arithmetic with no device and no lock of its own: the caller
// opens the device, decodes the sounds and serialises every call with the device's callback.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace nt {

// Interleaved 16-bit stereo frames at the device's rate; an effect of one channel is its
// samples alone, played on both sides (the game's effects are mono: half the memory).
using StereoFrames = std::vector<std::int16_t>;

// Music decoded while it plays, already in the mixer's format.
class IMusicStream {
  public:
    virtual ~IMusicStream() = default;
    // Writes up to `frames` stereo frames to `out` and returns how many; fewer at the end.
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
};

class Mixer {
  public:
    static constexpr int Channels = 16;
    // 10 ms at the device's rate: music comes and goes over this many frames instead of
    // stepping in or out (a step is heard as a click).
    static constexpr std::size_t FadeFrames = 441;

    // `fadeFrames` 0 starts and stops music at once.
    explicit Mixer(std::size_t fadeFrames = FadeFrames) : _fadeFrames(fadeFrames) {}

    // Effects. A channel is active from Play until its clip ends or it is stopped, paused
    // or not.
    // The channel `clip` (of `channels`, 1 or 2, interleaved) starts on; -1 when every
    // channel is busy or the clip is empty.
    int Play(std::shared_ptr<const StereoFrames> clip, int channels = 2);
    void SetPaused(int channel, bool paused);
    void Stop(int channel);
    bool IsActive(int channel) const;
    bool IsPaused(int channel) const;

    // Music: one stream at a time, replaced by the next. It sounds unless the game paused it
    // or it is held (the window is hidden); a held stream keeps its place. Starting, pausing,
    // holding, going on and stopping fade over the fade length; a replaced or stopped stream
    // fades out beside the next one.
    void PlayMusic(std::unique_ptr<IMusicStream> music);
    void SetMusicPaused(bool paused);
    void SetMusicHeld(bool held);
    void StopMusic();
    bool MusicActive() const { return _music.stream != nullptr && !_music.ended; }
    bool MusicPaused() const { return _musicPaused; }

    // Everything fades out over the fade length and stays silent (the game is quitting).
    void FadeOut();

    // Overwrites `out` with `frames` mixed stereo frames; returns how many voices (effects
    // and music) reached their end in this call.
    int Mix(std::int16_t* out, std::size_t frames);
    // True while some voice adds sound; when false the device may stop until the next one.
    bool Sounding() const;

  private:
    struct Voice {
        std::shared_ptr<const StereoFrames> clip;  // none: the channel is free
        std::size_t position = 0;                  // in samples
        bool paused = false;
        bool mono = false;
    };

    struct Music {
        std::unique_ptr<IMusicStream> stream;
        double gain = 0.0;  // 0 silent, 1 full; moves towards its target a frame at a time
        bool ended = false;
    };

    int MixChunk(std::int32_t* sum, std::size_t frames);
    // Adds `music` faded towards `target`; true when its stream ran out in this call.
    bool MixMusic(Music& music, double target, std::int32_t* sum, std::size_t frames);
    double MusicTarget() const { return _musicPaused || _musicHeld ? 0.0 : 1.0; }

    std::size_t _fadeFrames;
    std::array<Voice, Channels> _voices;
    Music _music;
    Music _outgoing;  // replaced or stopped, fading out
    bool _musicPaused = false;
    bool _musicHeld = false;
    double _master = 1.0;
    bool _fadingOut = false;
};

}  // namespace nt
