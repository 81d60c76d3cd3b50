#pragma once
// Calm background music: a generated melody over a chord progression with pads, bass and an
// accompaniment figure.

#include <cstdint>
#include <vector>

#include "tools/sound/Clip.h"

namespace nt::sound {

// Sample rate of the music clips; mono at this rate keeps the three clips small.
inline constexpr int MusicRate = 22050;

// How the chords are spelled out between the pads and the melody.
enum class Accompaniment {
    Broken,  // an even broken chord, two notes per beat
    Waltz,   // soft chords on the second and third beats
};

// One piece of music.
struct Song {
    int tonic;                    // MIDI note of the key's first degree
    bool minor;                   // natural minor instead of major
    double beatsPerMinute;        // tempo
    int beatsPerBar;              // 3 or 4
    std::vector<int> chords;      // the scale degree (0-based) each bar's triad is built on
    Accompaniment accompaniment;  // the figure under the melody
    std::uint32_t seed;           // picks the melody; the same seed gives the same tune
};

// Renders the song with a soft room, faded in and out and peaking at `peakDbfs`.
Clip MakeMusic(const Song& song, double peakDbfs);

}  // namespace nt::sound
