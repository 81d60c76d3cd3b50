#pragma once
// A mono sound being synthesised, and the finishing steps every sound of the game goes through.

#include <string>
#include <vector>

namespace nt::sound {

// Mono samples in -1..1 at a fixed rate.
struct Clip {
    int sampleRate = 44100;      // samples per second
    std::vector<float> samples;  // the signal

    // A silent clip of the given length.
    static Clip Silent(int sampleRate, double seconds);
    // Length in seconds.
    double Seconds() const;
    // Index of the sample at a time in seconds, clamped to the clip.
    std::size_t IndexAt(double seconds) const;
};

// Raised-cosine fades at both ends, so a clip starts and stops without a click.
void ApplyFades(Clip& clip, double fadeInSeconds, double fadeOutSeconds);
// Scales the clip so its loudest sample sits at `peakDbfs` (a negative number of dB below full
// scale); a silent clip stays silent.
void NormalizePeak(Clip& clip, double peakDbfs);
// Writes the clip as a 16-bit PCM mono WAV file; false (with a message on stderr) on failure.
bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace nt::sound
