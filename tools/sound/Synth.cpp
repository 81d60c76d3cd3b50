/*
 * Builds sound sample by sample from tones, noise, filtering and reverberation. AddTone and
 * AddReverb add to what the clip already holds, so notes can overlap and a reverb covers just what
 * was added before it. Noise and ResonantFilter carry state from one sample to the next, so their
 * samples must be taken in order.
 */
#include "tools/sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace nt::sound {

void AddTone(Clip& clip, double start, double length, double frequency, double amplitude,
             const Timbre& timbre) {
    const double rate = clip.sampleRate;
    const std::size_t first = clip.IndexAt(start);
    const std::size_t end = clip.IndexAt(start + length + timbre.release);
    const double dt = 1.0 / rate;
    const double twoPi = 2.0 * std::numbers::pi;

    struct Voice {
        double step;   // phase advance per sample without vibrato
        double level;  // current level of the partial
        double decay;  // level factor per sample
        double phase;  // current phase
    };
    std::vector<Voice> voices;
    for (const Partial& partial : timbre.partials) {
        const double f = frequency * partial.ratio;
        // Partials above the Nyquist limit would fold back as harsh aliases.
        if (f < rate * 0.45) {
            // At 22050 Hz the limit is 9922.5 Hz, a little under Nyquist's 11025, which leaves
            // some room for vibrato. The decay becomes a factor per sample: a rate of 3 brings the
            // level to about 5% after one second.
            voices.push_back(
                {twoPi * f * dt, amplitude * partial.gain, std::exp(-partial.decay * dt), 0.0});
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) * dt;
        double edge = 1.0;
        if (t < timbre.attack) {
            // A raised cosine, 0.5 at half the attack time and flat at both ends, so the note
            // starts without a click.
            edge = 0.5 - 0.5 * std::cos(std::numbers::pi * t / timbre.attack);
        }
        if (t > length) {
            const double x = std::min((t - length) / timbre.release, 1.0);
            // Multiplied in, not assigned, so a note shorter than its attack starts its fade from
            // the level reached instead of jumping to full.
            edge *= 0.5 + 0.5 * std::cos(std::numbers::pi * x);
        }
        double wobble = 1.0;
        if (timbre.vibratoDepth > 0.0) {
            wobble += timbre.vibratoDepth * std::sin(twoPi * timbre.vibratoRate * t);
        }
        double sum = 0.0;
        for (Voice& voice : voices) {
            voice.phase += voice.step * wobble;
            sum += voice.level * std::sin(voice.phase);
            voice.level *= voice.decay;
        }
        clip.samples[i] += static_cast<float>(edge * sum);
    }
}

double MidiToHz(double note) {
    // Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// Xorshift maps zero to zero, so a zero state would give -1 for ever.
Noise::Noise(std::uint32_t seed) : _state(seed != 0 ? seed : 0x9E3779B9u) {}

float Noise::Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // Maps state 1 to almost -1 and state 4294967295 to 1.
    return static_cast<float>(static_cast<double>(_state) / 2147483647.5 - 1.0);
}

ResonantFilter::ResonantFilter(int sampleRate, double q)
    : _sampleRate(sampleRate), _damping(1.0 / q) {}

void ResonantFilter::Step(float input, double cutoff) {
    // Two passes per sample keep the simple Chamberlin form stable up to high cutoffs.
    const double f = 2.0 * std::sin(std::numbers::pi * std::min(cutoff, _sampleRate * 0.2) /
                                    (2.0 * _sampleRate));
    // The cap at a fifth of the sample rate holds f to at most 2 sin(0.1 pi), about 0.62. Each
    // pass uses the low value just updated, so the order matters.
    for (int pass = 0; pass < 2; ++pass) {
        _low += f * _band;
        const double high = input - _low - _damping * _band;
        _band += f * high;
    }
}

float ResonantFilter::BandPass(float input, double cutoff) {
    Step(input, cutoff);
    return static_cast<float>(_band);
}

float ResonantFilter::LowPass(float input, double cutoff) {
    Step(input, cutoff);
    return static_cast<float>(_low);
}

void AddReverb(Clip& clip, float wet, float roomSize) {
    // A small Schroeder room: parallel damped combs into two all-passes; delays are the classic
    // ones for 44.1 kHz, scaled to the clip's rate.
    constexpr std::array<int, 4> CombDelays{1116, 1188, 1277, 1356};
    constexpr std::array<int, 2> AllPassDelays{556, 441};
    const double scale = clip.sampleRate / 44100.0;
    // Stays within 0.70 to 0.98, below 1, so the echoes die away at the largest room size too.
    const float feedback = 0.70f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f);
    constexpr float Damp = 0.3f;

    std::vector<float> wetSignal(clip.samples.size(), 0.0f);
    for (const int delay : CombDelays) {
        // At 22050 Hz the scale is 0.5, giving lines of 558, 594, 638 and 678 samples.
        std::vector<float> line(static_cast<std::size_t>(delay * scale), 0.0f);
        std::size_t at = 0;
        float lowPassed = 0.0f;
        for (std::size_t i = 0; i < clip.samples.size(); ++i) {
            const float out = line[at];
            // This low-pass sits inside the feedback loop, so treble dies away sooner than bass.
            lowPassed = out * (1.0f - Damp) + lowPassed * Damp;
            line[at] = clip.samples[i] + lowPassed * feedback;
            at = (at + 1) % line.size();
            wetSignal[i] += out * 0.25f;
        }
    }
    for (const int delay : AllPassDelays) {
        std::vector<float> line(static_cast<std::size_t>(delay * scale), 0.0f);
        std::size_t at = 0;
        for (float& s : wetSignal) {
            const float delayed = line[at];
            const float input = s;
            line[at] = input + delayed * 0.5f;
            s = delayed - input * 0.5f;
            at = (at + 1) % line.size();
        }
    }
    // Mixed in last because the combs read the dry samples, which stay at full level.
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        clip.samples[i] += wet * wetSignal[i];
    }
}

}  // namespace nt::sound
