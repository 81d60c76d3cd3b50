// Desktop and browser: the code of Mixer.h.
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace nt {

namespace {

// Frames mixed per pass: the sums live on the stack, so the device's thread never allocates.
constexpr std::size_t ChunkFrames = 512;

// Lets the -1 that Play returns on failure be passed to the other calls, which then do nothing or
// answer false.
bool ValidChannel(int channel) {
    return channel >= 0 && channel < Mixer::Channels;
}

}  // namespace

// Takes the lowest free channel, a free one being a voice without a clip. A paused voice keeps its
// clip and so its channel. With all channels taken the new sound is refused and no running one is
// cut off.
int Mixer::Play(std::shared_ptr<const StereoFrames> clip, int channels) {
    if (clip == nullptr || clip->empty() || channels < 1 || channels > 2)
        return -1;
    for (int channel = 0; channel < Channels; ++channel) {
        Voice& voice = _voices[static_cast<std::size_t>(channel)];
        if (voice.clip == nullptr) {
            voice = Voice{std::move(clip), 0, false, channels == 1};
            return channel;
        }
    }
    return -1;
}

void Mixer::SetPaused(int channel, bool paused) {
    if (ValidChannel(channel))
        _voices[static_cast<std::size_t>(channel)].paused = paused;
}

void Mixer::Stop(int channel) {
    if (ValidChannel(channel))
        _voices[static_cast<std::size_t>(channel)] = Voice{};
}

bool Mixer::IsActive(int channel) const {
    return ValidChannel(channel) && _voices[static_cast<std::size_t>(channel)].clip != nullptr;
}

bool Mixer::IsPaused(int channel) const {
    return IsActive(channel) && _voices[static_cast<std::size_t>(channel)].paused;
}

// StopMusic comes first so that the old stream can move to the outgoing slot and fade out while
// the new one plays; it also lifts a pause left from the old music.
void Mixer::PlayMusic(std::unique_ptr<IMusicStream> music) {
    StopMusic();
    _music.stream = std::move(music);
}

void Mixer::SetMusicPaused(bool paused) {
    if (_music.stream != nullptr)
        _musicPaused = paused;
}

// Kept apart from the pause and untouched by StopMusic, so music started during a hold is held as
// well.
void Mixer::SetMusicHeld(bool held) {
    _musicHeld = held;
}

// There is one outgoing slot: a stream still fading there is dropped when the next one moves in.
void Mixer::StopMusic() {
    // What sounds now fades out; a silent stream simply goes.
    if (_fadeFrames > 0 && MusicActive() && _music.gain > 0.0)
        _outgoing = std::move(_music);
    // Needed after the move too, because moving the stream out leaves the old gain and ended flag
    // behind.
    _music = Music{};
    _musicPaused = false;
}

void Mixer::FadeOut() {
    _fadingOut = true;
    if (_fadeFrames == 0)
        _master = 0.0;
}

// Music whose target is already 0 still counts until its gain has come down, so that its fade is
// heard to the end. A finished final fade outweighs everything else, even voices that still hold
// clips.
bool Mixer::Sounding() const {
    if (_fadingOut && _master <= 0.0)
        return false;
    if (_outgoing.stream != nullptr)
        return true;
    if (MusicActive() && (MusicTarget() > 0.0 || (_fadeFrames > 0 && _music.gain > 0.0)))
        return true;
    return std::any_of(_voices.begin(), _voices.end(),
                       [](const Voice& voice) { return voice.clip != nullptr && !voice.paused; });
}

// Adds one stream to the sums while its gain moves towards the target by one step a frame. Returns
// true only when the stream gave fewer frames than asked for, which is taken as its end.
bool Mixer::MixMusic(Music& music, double target, std::int32_t* sum, std::size_t frames) {
    if (music.stream == nullptr || music.ended)
        return false;
    if (_fadeFrames == 0)
        music.gain = target;
    if (music.gain <= 0.0 && target <= 0.0)
        return false;  // silent and staying so: the stream keeps its place
    const double step = _fadeFrames == 0 ? 1.0 : 1.0 / static_cast<double>(_fadeFrames);
    std::size_t wanted = frames;
    // With 256 fade frames and a gain of 0.5, a step is 1/256 and the fade needs 128 frames, so
    // only 128 of a 512-frame chunk are read.
    if (target < music.gain) {
        // Fading out: read no further than the fade reaches, so a paused or held stream
        // goes on from where it fell silent.
        const auto fade = static_cast<std::size_t>(std::ceil((music.gain - target) / step));
        if (target <= 0.0)
            wanted = std::min(frames, fade);
    }
    std::array<std::int16_t, ChunkFrames * 2> samples{};
    const std::size_t got = music.stream->Read(samples.data(), wanted);
    for (std::size_t i = 0; i < got; ++i) {
        if (music.gain < target)
            music.gain = std::min(target, music.gain + step);
        else if (music.gain > target)
            music.gain = std::max(target, music.gain - step);
        for (std::size_t side = 0; side < 2; ++side) {
            const std::int16_t sample = samples[2 * i + side];
            sum[2 * i + side] += music.gain >= 1.0
                                     ? sample
                                     : static_cast<std::int32_t>(std::lround(sample * music.gain));
        }
    }
    // Compared with the shortened request, not with the chunk, so a fade that stops early is not
    // mistaken for the end of the music.
    return got < wanted;
}

// The sums are 32 bits wide and are not clamped here, so loud sounds can overlap without wrapping
// round. The count returned covers voices and current music that ran out, not an outgoing stream.
int Mixer::MixChunk(std::int32_t* sum, std::size_t frames) {
    const std::size_t samples = frames * 2;
    std::fill(sum, sum + samples, 0);
    int ended = 0;
    for (Voice& voice : _voices) {
        if (voice.clip == nullptr || voice.paused)
            continue;
        const StereoFrames& clip = *voice.clip;
        // The position counts samples, not frames: a stereo clip moves on by two a frame, a mono
        // clip by one, with its sample added to both sides.
        const std::int16_t* from = clip.data() + voice.position;
        std::size_t count = 0;
        if (voice.mono) {
            count = std::min(frames, clip.size() - voice.position);
            for (std::size_t i = 0; i < count; ++i) {
                sum[2 * i] += from[i];
                sum[2 * i + 1] += from[i];
            }
        } else {
            count = std::min(samples, clip.size() - voice.position);
            for (std::size_t i = 0; i < count; ++i)
                sum[i] += from[i];
        }
        voice.position += count;
        if (voice.position >= clip.size()) {
            voice = Voice{};
            ++ended;
        }
    }
    if (MixMusic(_music, MusicTarget(), sum, frames)) {
        _music.ended = true;
        ++ended;
    }
    // The outgoing stream goes once it ends or its gain reaches 0, whichever comes first.
    if (MixMusic(_outgoing, 0.0, sum, frames) || _outgoing.gain <= 0.0)
        _outgoing = Music{};
    if (_fadingOut) {
        // At least 1, as a fade length of 0 would divide by zero. With 256 fade frames a full
        // master reaches 0 at the 256th frame, and the rest of the chunk is silent.
        const double step = 1.0 / static_cast<double>(std::max<std::size_t>(_fadeFrames, 1));
        for (std::size_t i = 0; i < frames; ++i) {
            _master = std::max(0.0, _master - step);
            sum[2 * i] = static_cast<std::int32_t>(std::lround(sum[2 * i] * _master));
            sum[2 * i + 1] = static_cast<std::int32_t>(std::lround(sum[2 * i + 1] * _master));
        }
    }
    return ended;
}

int Mixer::Mix(std::int16_t* out, std::size_t frames) {
    constexpr std::int32_t Low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int32_t High = std::numeric_limits<std::int16_t>::max();
    std::array<std::int32_t, ChunkFrames * 2> sum{};
    int ended = 0;
    while (frames > 0) {
        const std::size_t chunk = std::min(frames, ChunkFrames);
        ended += MixChunk(sum.data(), chunk);
        // Clamped once, after everything is added: 30000 + 10000 gives 40000 and goes out as
        // 32767, while 30000 + 10000 - 15000 comes through whole as 25000.
        for (std::size_t i = 0; i < chunk * 2; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(sum[i], Low, High));
        out += chunk * 2;
        frames -= chunk;
    }
    return ended;
}

}  // namespace nt
