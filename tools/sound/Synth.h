#pragma once
// Small synthesis building blocks: additive tones, noise, a resonant filter and a room.

#include <cstdint>
#include <vector>

#include "tools/sound/Clip.h"

namespace nt::sound {

// One sine component of a tone.
struct Partial {
    double ratio;  // frequency as a multiple of the note's
    double gain;   // level relative to the note's amplitude
    double decay;  // exponential decay rate in 1/s (0 holds the level)
};

// The sound of an instrument: its partials and envelope edges.
struct Timbre {
    std::vector<Partial> partials;  // summed sine components
    double attack = 0.005;          // seconds to full level
    double release = 0.05;          // seconds of fade after the note's length
    double vibratoDepth = 0.0;      // frequency wobble as a fraction of the note's frequency
    double vibratoRate = 5.0;       // wobbles per second
};

// Adds one note to the clip: it starts at `start` seconds, holds for `length` seconds and then
// fades over the timbre's release; anything past the clip's end is dropped.
void AddTone(Clip& clip, double start, double length, double frequency, double amplitude,
             const Timbre& timbre);

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double MidiToHz(double note);

// Deterministic white noise in -1..1 (xorshift), the same for the same seed.
class Noise {
  public:
    // A generator starting from `seed` (0 is replaced by a fixed non-zero value).
    explicit Noise(std::uint32_t seed);
    // The next sample.
    float Next();

  private:
    std::uint32_t _state;
};

// A state-variable filter whose cutoff may change every sample.
class ResonantFilter {
  public:
    // A filter for the given sample rate; q above 0.5, higher rings more.
    ResonantFilter(int sampleRate, double q);
    // Feeds one sample with the cutoff in Hz and returns the band-pass output.
    float BandPass(float input, double cutoff);
    // Feeds one sample and returns the low-pass output.
    float LowPass(float input, double cutoff);

  private:
    void Step(float input, double cutoff);
    double _sampleRate;
    double _damping;
    double _low = 0.0;
    double _band = 0.0;
};

// Mixes a soft room reverberation into the clip; `wet` is the level of the reflections.
void AddReverb(Clip& clip, float wet, float roomSize);

}  // namespace nt::sound
