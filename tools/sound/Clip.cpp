/*
 * Holds the sample buffer that the synthesis code fills, and the steps that finish it and store it
 * as a WAV file. Times in seconds become sample positions through IndexAt, which the fades also
 * use to turn a duration into a number of samples. Callers fade first and normalise afterwards, so
 * that the final peak is measured on the faded signal. Writing leaves the clip unchanged and
 * clamps whatever still exceeds full scale.
 */
#include "tools/sound/Clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace nt::sound {
namespace {

// Writes the lowest byte first whatever the machine's byte order: 44100 is 0xAC44, so four bytes
// come out as 44 AC 00 00.
void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
    }
}

}  // namespace

// The length is rounded to whole samples: 0.08 s at 44100 Hz gives 3528. The length must not be
// negative, since the count is cast to an unsigned type.
Clip Clip::Silent(int sampleRate, double seconds) {
    Clip clip;
    clip.sampleRate = sampleRate;
    clip.samples.assign(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f);
    return clip;
}

double Clip::Seconds() const {
    return static_cast<double>(samples.size()) / sampleRate;
}

std::size_t Clip::IndexAt(double seconds) const {
    const double index = std::round(seconds * sampleRate);
    // Clamped while still a double, because casting a negative double to size_t is undefined. The
    // upper limit is one past the last sample, so the result suits a loop bound but must be
    // checked before indexing.
    return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(samples.size())));
}

void ApplyFades(Clip& clip, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = clip.samples.size();
    const std::size_t fadeIn = std::min(n, clip.IndexAt(fadeInSeconds));
    const std::size_t fadeOut = std::min(n, clip.IndexAt(fadeOutSeconds));
    // Rises from 0 at i = 0 through 0.5 halfway and stays just below 1. The loops run only when
    // length is above 0, so there is no division by zero. Where the two fades overlap, both
    // factors apply.
    const auto ramp = [](std::size_t i, std::size_t length) {
        const double x = static_cast<double>(i) / static_cast<double>(length);
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    };
    for (std::size_t i = 0; i < fadeIn; ++i) {
        clip.samples[i] *= ramp(i, fadeIn);
    }
    // The last sample lands exactly on zero.
    for (std::size_t i = 0; i < fadeOut; ++i) {
        clip.samples[n - 1 - i] *= ramp(i, fadeOut);
    }
}

void NormalizePeak(Clip& clip, double peakDbfs) {
    float peak = 0.0f;
    for (const float s : clip.samples) {
        peak = std::max(peak, std::abs(s));
    }
    // Silence has no peak to scale, and the division below would be by zero.
    if (peak == 0.0f) {
        return;
    }
    // Decibels become an amplitude ratio: -20 dB is 0.1, so a clip peaking at 0.5 gets a gain of
    // 0.2. Quiet clips are raised as well as loud ones lowered.
    const auto gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
    for (float& s : clip.samples) {
        s *= gain;
    }
}

bool WriteWav(const std::string& path, const Clip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "ninetiles-sound: cannot write %s\n", path.c_str());
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36, plus the samples.
    PutLittleEndian(out, 36 + dataBytes, 4);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    PutLittleEndian(out, 16, 4);        // size of the format chunk
    PutLittleEndian(out, 1, 2);         // PCM
    PutLittleEndian(out, 1, 2);         // mono
    PutLittleEndian(out, rate, 4);      // samples per second
    PutLittleEndian(out, rate * 2, 4);  // bytes per second
    PutLittleEndian(out, 2, 2);         // bytes per frame
    PutLittleEndian(out, 16, 2);        // bits per sample
    out.write("data", 4);
    PutLittleEndian(out, dataBytes, 4);
    for (const float s : clip.samples) {
        // The clamp keeps the rounded value within -32767..32767, so it fits 16 bits.
        const auto value =
            static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    if (!out) {
        std::fprintf(stderr, "ninetiles-sound: failed while writing %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace nt::sound
