// Desktop: the game's own mixer: sound effects on channels and one music stream, summed into 16-bit
// stereo frames. Plain arithmetic with no device and no lock of its own: the caller opens the
// device, decodes the sounds and serialises every call with the device's callback.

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
    // or it is held (the window is hidden); a held stream keeps its place.
    void PlayMusic(std::unique_ptr<IMusicStream> music);
    void SetMusicPaused(bool paused);
    void SetMusicHeld(bool held);
    void StopMusic();
    bool MusicActive() const { return _music != nullptr && !_musicEnded; }
    bool MusicPaused() const { return _musicPaused; }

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

    int MixChunk(std::int32_t* sum, std::size_t frames);

    std::array<Voice, Channels> _voices;
    std::unique_ptr<IMusicStream> _music;
    bool _musicEnded = false;
    bool _musicPaused = false;
    bool _musicHeld = false;
};

}  // namespace nt
