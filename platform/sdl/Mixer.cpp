// Desktop: the code of Mixer.h.
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <limits>

namespace nt {

namespace {

// Frames mixed per pass: the sums live on the stack, so the device's thread never allocates.
constexpr std::size_t ChunkFrames = 512;

bool ValidChannel(int channel) {
    return channel >= 0 && channel < Mixer::Channels;
}

}  // namespace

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

void Mixer::PlayMusic(std::unique_ptr<IMusicStream> music) {
    _music = std::move(music);
    _musicEnded = false;
    _musicPaused = false;
}

void Mixer::SetMusicPaused(bool paused) {
    if (_music != nullptr)
        _musicPaused = paused;
}

void Mixer::SetMusicHeld(bool held) {
    _musicHeld = held;
}

void Mixer::StopMusic() {
    _music.reset();
    _musicEnded = false;
    _musicPaused = false;
}

bool Mixer::Sounding() const {
    if (MusicActive() && !_musicPaused && !_musicHeld)
        return true;
    return std::any_of(_voices.begin(), _voices.end(),
                       [](const Voice& voice) { return voice.clip != nullptr && !voice.paused; });
}

int Mixer::MixChunk(std::int32_t* sum, std::size_t frames) {
    const std::size_t samples = frames * 2;
    std::fill(sum, sum + samples, 0);
    int ended = 0;
    for (Voice& voice : _voices) {
        if (voice.clip == nullptr || voice.paused)
            continue;
        const StereoFrames& clip = *voice.clip;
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
    if (MusicActive() && !_musicPaused && !_musicHeld) {
        std::array<std::int16_t, ChunkFrames * 2> music{};
        const std::size_t got = _music->Read(music.data(), frames);
        for (std::size_t i = 0; i < got * 2; ++i)
            sum[i] += music[i];
        if (got < frames) {
            _musicEnded = true;
            ++ended;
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
        for (std::size_t i = 0; i < chunk * 2; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(sum[i], Low, High));
        out += chunk * 2;
        frames -= chunk;
    }
    return ended;
}

}  // namespace nt
