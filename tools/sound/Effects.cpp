#include "tools/sound/Effects.h"

#include <cmath>
#include <numbers>

#include "tools/sound/Synth.h"

namespace nt::sound {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Every effect ends the same way: clean edges, then a common peak level that leaves headroom.
Clip Finished(Clip clip, double fadeIn, double fadeOut, double peakDbfs) {
    ApplyFades(clip, fadeIn, fadeOut);
    NormalizePeak(clip, peakDbfs);
    return clip;
}

// A sine whose pitch glides exponentially between two frequencies while it dies away.
struct Blip {
    double from;       // starting frequency, Hz
    double to;         // frequency it settles on, Hz
    double glide;      // time constant of the glide, s
    double decay;      // time constant of the fade, s
    double amplitude;  // starting level
};

void AddBlip(Clip& clip, double start, const Blip& blip) {
    double phase = 0.0;
    const double dt = 1.0 / clip.sampleRate;
    for (std::size_t i = clip.IndexAt(start); i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) * dt - start;
        const double f = blip.to + (blip.from - blip.to) * std::exp(-t / blip.glide);
        phase += TwoPi * f * dt;
        const double attack = std::min(t / 0.0015, 1.0);
        clip.samples[i] += static_cast<float>(blip.amplitude * attack * std::exp(-t / blip.decay) *
                                              std::sin(phase));
    }
}

// A short burst of filtered noise: the contact of two hard surfaces.
void AddKnock(Clip& clip, double start, double centre, double decay, double amplitude,
              std::uint32_t seed) {
    Noise noise(seed);
    ResonantFilter filter(clip.sampleRate, 1.5);
    const double dt = 1.0 / clip.sampleRate;
    for (std::size_t i = clip.IndexAt(start); i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) * dt - start;
        const float band = filter.BandPass(noise.Next(), centre);
        clip.samples[i] += static_cast<float>(amplitude * std::exp(-t / decay)) * band;
    }
}

// A tap: a pitched body, a brighter overtone and the noise of the contact.
struct Tap {
    double seconds;         // length of the clip
    Blip body;              // the main tone
    Blip overtone;          // a quieter, higher tone
    double knockCentre;     // centre of the contact noise, Hz
    double knockDecay;      // time constant of the contact noise, s
    double knockAmplitude;  // level of the contact noise
    std::uint32_t seed;     // noise seed
    double fadeOut;         // seconds of fade at the end
    double peakDbfs;        // final peak level
};

Clip MakeTap(const Tap& tap) {
    Clip clip = Clip::Silent(EffectRate, tap.seconds);
    AddBlip(clip, 0.0, tap.body);
    AddBlip(clip, 0.0, tap.overtone);
    AddKnock(clip, 0.0, tap.knockCentre, tap.knockDecay, tap.knockAmplitude, tap.seed);
    return Finished(std::move(clip), 0.0006, tap.fadeOut, tap.peakDbfs);
}

}  // namespace

Clip MakeWin() {
    Clip clip = Clip::Silent(EffectRate, 1.05);
    const Timbre bell{
        {{1.0, 1.0, 3.0}, {2.0, 0.35, 6.0}, {3.0, 0.12, 9.0}, {4.01, 0.06, 14.0}}, 0.004, 0.25};
    // C major rising over two octaves; the top note lingers.
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const double start = 0.085 * i;
        AddTone(clip, start, 0.75 - start, MidiToHz(notes[i]), 0.22 + 0.03 * i, bell);
    }
    // A soft shimmer an octave above the last note.
    const Timbre shimmer{{{1.0, 1.0, 4.0}}, 0.02, 0.2};
    AddTone(clip, 0.34, 0.45, MidiToHz(96), 0.05, shimmer);
    AddReverb(clip, 0.18f, 0.5f);
    return Finished(std::move(clip), 0.002, 0.2, -2.0);
}

Clip MakeDrag() {
    return MakeTap({.seconds = 0.08,
                    .body = {700.0, 420.0, 0.012, 0.018, 0.8},
                    .overtone = {1400.0, 900.0, 0.01, 0.008, 0.15},
                    .knockCentre = 2500.0,
                    .knockDecay = 0.003,
                    .knockAmplitude = 0.5,
                    .seed = 11,
                    .fadeOut = 0.02,
                    .peakDbfs = -4.0});
}

Clip MakeDrop() {
    Clip clip = Clip::Silent(EffectRate, 0.1);
    // Inharmonic modes of a small wooden block, the higher ones dying faster.
    const double modes[][3] = {
        {310.0, 0.55, 0.030}, {780.0, 0.45, 0.020}, {1350.0, 0.30, 0.012}, {2270.0, 0.18, 0.008}};
    for (const auto& mode : modes) {
        AddBlip(clip, 0.0, {mode[0] * 1.04, mode[0], 0.01, mode[2], mode[1]});
    }
    AddKnock(clip, 0.0, 1800.0, 0.004, 1.2, 23);
    return Finished(std::move(clip), 0.0006, 0.025, -3.0);
}

Clip MakeRotate() {
    Clip clip = Clip::Silent(EffectRate, 0.12);
    Noise noise(37);
    ResonantFilter filter(EffectRate, 2.0);
    const double dt = 1.0 / EffectRate;
    const double whoosh = 0.1;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        const double x = std::min(t / whoosh, 1.0);
        // The air rushes up in pitch and swells then fades as the tile sweeps round.
        const double cutoff = 700.0 * std::pow(5.0, x);
        const double swell = std::pow(std::sin(std::numbers::pi * x), 2.0);
        clip.samples[i] += static_cast<float>(0.6 * swell) * filter.BandPass(noise.Next(), cutoff);
    }
    AddBlip(clip, 0.095, {2100.0, 1900.0, 0.005, 0.006, 0.25});
    return Finished(std::move(clip), 0.001, 0.015, -5.0);
}

Clip MakeClick() {
    return MakeTap({.seconds = 0.04,
                    .body = {1500.0, 1150.0, 0.004, 0.006, 0.7},
                    .overtone = {3100.0, 2600.0, 0.003, 0.003, 0.25},
                    .knockCentre = 4000.0,
                    .knockDecay = 0.0015,
                    .knockAmplitude = 0.5,
                    .seed = 53,
                    .fadeOut = 0.01,
                    .peakDbfs = -4.0});
}

}  // namespace nt::sound
