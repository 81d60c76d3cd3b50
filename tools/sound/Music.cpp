/*
 * Composes a piece from a song's chords, tonic, metre and seed, and renders it into one clip.
 * Pitches are handled as scale degrees, where 0 is the tonic and 7 the tonic an octave up, and
 * become MIDI notes only when a tone is added. For each bar MakeMusic lays down pad, bass and
 * accompaniment; then ComposeMelody produces the whole tune, which is added on top. The Composer's
 * random generator is the only changing state in the composition, so the order of its draws
 * decides the tune and a seed gives the same piece again.
 */
#include "tools/sound/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "tools/sound/Synth.h"

namespace nt::sound {
namespace {

// Semitones above the tonic for the seven degrees of each scale.
constexpr std::array<int, 7> MajorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MinorScale{0, 2, 3, 5, 7, 8, 10};
// Lowest notes of the registers each part is folded into.
constexpr int PadLow = 55;     // G3
constexpr int BassLow = 40;    // E2
constexpr int MelodyLow = 67;  // G4
// Room after the last bar for the held chord and the reverb; it is also the length of the closing
// fade.
constexpr double TailSeconds = 2.5;

// Like the other timbres, built on the first call and then shared by all the notes that use it.
const Timbre& PadTimbre() {
    static const Timbre timbre{
        {{1.0, 1.0, 0.15}, {2.0, 0.22, 0.3}, {3.0, 0.06, 0.5}}, 0.6, 0.9, 0.0025, 4.3};
    return timbre;
}
const Timbre& BassTimbre() {
    static const Timbre timbre{{{1.0, 1.0, 0.7}, {2.0, 0.3, 1.4}}, 0.02, 0.4};
    return timbre;
}
const Timbre& PluckTimbre() {
    static const Timbre timbre{{{1.0, 1.0, 3.5}, {2.0, 0.3, 6.0}, {3.0, 0.1, 9.0}}, 0.006, 0.25};
    return timbre;
}
const Timbre& MelodyTimbre() {
    static const Timbre timbre{
        {{1.0, 1.0, 1.1}, {2.0, 0.28, 2.4}, {3.0, 0.09, 4.0}, {4.0, 0.03, 6.0}},
        0.012,
        0.35,
        0.003,
        5.0};
    return timbre;
}

// Rounds towards minus infinity where C++ division rounds towards zero, so degrees below the tonic
// land in the octave beneath: FloorDiv(-1, 7) is -1 and Mod(-1, 7) is 6.
int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
int Mod(int a, int b) {
    return a - b * FloorDiv(a, b);
}

// Moves a note by whole octaves into low..low + 11, keeping its name: 72 with a low of 55 becomes
// 60.
int FoldInto(int note, int low) {
    while (note < low) {
        note += 12;
    }
    while (note >= low + 12) {
        note -= 12;
    }
    return note;
}

// Rhythms of one bar, in beats; a negative length is a rest.
using Rhythm = std::vector<double>;

// The absolute lengths in each rhythm must add up to the bar, 4 or 3 beats. Metres other than 3
// get the four-beat set. The tables are static, so pointers to their entries stay valid.
const std::vector<Rhythm>& Rhythms(int beatsPerBar) {
    static const std::vector<Rhythm> four{{2, 2}, {1, 1, 2},    {2, 1, 1},     {1.5, 0.5, 2},
                                          {3, 1}, {1, 1, 1, 1}, {1, 1, 1, -1}, {2, -1, 1}};
    static const std::vector<Rhythm> three{{2, 1}, {1, 1, 1}, {1.5, 0.5, 1}, {1, 2}, {2, -1}};
    return beatsPerBar == 3 ? three : four;
}

// Keeps a reference to the song, which must outlive it. Pitch, IsChordTone and Snap draw no random
// numbers; NextDegree and PickRhythm do, so adding or moving a call to them changes all the music
// that follows.
class Composer {
  public:
    explicit Composer(const Song& song) : _song(song), _random(song.seed) {}

    // The scale's MIDI note for a degree counted from the tonic (may leave the octave).
    int Pitch(int degree) const {
        // In major, degree 9 is one octave plus step 2, tonic + 12 + 4; degree -1 is an octave
        // down plus step 6, tonic - 12 + 11.
        const auto& scale = _song.minor ? MinorScale : MajorScale;
        return _song.tonic + 12 * FloorDiv(degree, 7) +
               scale[static_cast<std::size_t>(Mod(degree, 7))];
    }

    bool IsChordTone(int degree, int chordRoot) const {
        // Root, third and fifth in any octave: with root 4, degree 1 gives Mod(-3, 7) = 4 and
        // counts as the fifth.
        const int step = Mod(degree - chordRoot, 7);
        return step == 0 || step == 2 || step == 4;
    }

    // A number in 0..n - 1; n must be positive. The standard fixes mt19937's output but not that
    // of its distributions, so the plain remainder gives the same tune with any library.
    int Below(int n) { return static_cast<int>(_random() % static_cast<unsigned>(n)); }

    // The chord tone nearest to a degree (every degree is at most one step from one).
    int Snap(int degree, int chordRoot) const {
        // The order matters: the degree itself, then one up, then one down. Over root 0, degree 1
        // goes to 2, 3 to 4 and 6 to 7, while 5 falls to 4.
        for (const int offset : {0, 1, -1}) {
            if (IsChordTone(degree + offset, chordRoot)) {
                return degree + offset;
            }
        }
        return degree;
    }

    // A melody degree near `from`: a chord tone on strong beats, a scale step otherwise.
    int NextDegree(int from, int chordRoot, bool strong) {
        // Steps of up to a third, leaning back towards the middle of a singable range.
        int step = Below(5) - 2;
        // The step starts as -2..2. From degree 4 upwards it becomes -3..2, and from 0 downwards
        // -2..3, which pulls the line back to the middle.
        if (from >= 4) {
            step -= Below(2);
        }
        if (from <= 0) {
            step += Below(2);
        }
        // Snapping comes after the clamp and may go one step past it, so a strong note can reach
        // -4 or 9.
        const int degree = std::clamp(from + step, -3, 8);
        return strong ? Snap(degree, chordRoot) : degree;
    }

    const Rhythm& PickRhythm() {
        const auto& all = Rhythms(_song.beatsPerBar);
        return all[static_cast<std::size_t>(Below(static_cast<int>(all.size())))];
    }

  private:
    const Song& _song;
    std::mt19937 _random;
};

struct Note {
    double beat;    // start, in beats from the beginning
    double length;  // in beats
    int degree;     // melody degree
};

// The first beat of a bar, or a note of two beats or more wherever it starts. Such notes must fit
// the chord.
bool IsStrong(double beatInBar, double length) {
    return beatInBar == 0.0 || length >= 2.0;
}

// Four-bar phrases: every odd phrase repeats the first one's rhythm with new notes, every
// fourth brings the first phrase's tune back over its own chords, and the last bar comes home
// to the tonic.
std::vector<Note> ComposeMelody(const Song& song, Composer& composer) {
    const int bars = static_cast<int>(song.chords.size());
    const int perBar = song.beatsPerBar;
    std::vector<Note> melody;
    std::vector<const Rhythm*> firstRhythms;
    std::vector<Note> firstTune;
    int degree = 2;
    for (int bar = 0; bar < bars; ++bar) {
        const int inPhrase = bar % 4;
        const int phrase = bar / 4;
        const int chord = song.chords[static_cast<std::size_t>(bar)];
        const double barStart = static_cast<double>(bar * perBar);
        if (bar == bars - 1) {
            // One note fills the last bar, on whichever tonic is nearer: from degree 4 or above it
            // is 7, otherwise 0.
            melody.push_back({barStart, static_cast<double>(perBar), degree >= 4 ? 7 : 0});
            continue;
        }
        if (phrase % 4 == 3) {
            // Moves the first phrase to this one: in four-beat bars, phrase 3 starts at beat 48.
            // For its second bar, a note first heard at beat 5 has beatInBar 1 and is placed at
            // beat 53.
            const double shift = static_cast<double>(phrase * 4 * perBar);
            for (const Note& note : firstTune) {
                const double beatInBar = note.beat - static_cast<double>(inPhrase * perBar);
                if (beatInBar >= 0.0 && beatInBar < perBar) {
                    // Strong notes are fitted again to this bar's chord, weak ones repeat
                    // unchanged. No random numbers are drawn here, and degree still follows the
                    // tune so that the next bar continues from it.
                    degree = IsStrong(beatInBar, note.length) ? composer.Snap(note.degree, chord)
                                                              : note.degree;
                    melody.push_back({note.beat + shift, note.length, degree});
                }
            }
            continue;
        }
        // The phrase that reprises the tune has already left the loop, so this applies to the
        // other odd phrases. A reused rhythm skips the draw in PickRhythm.
        const bool reuse = phrase % 2 == 1 && static_cast<int>(firstRhythms.size()) > inPhrase;
        const Rhythm& rhythm =
            reuse ? *firstRhythms[static_cast<std::size_t>(inPhrase)] : composer.PickRhythm();
        if (phrase == 0) {
            firstRhythms.push_back(&rhythm);
        }
        double at = 0.0;
        for (const double length : rhythm) {
            if (length > 0.0) {
                degree = composer.NextDegree(degree, chord, IsStrong(at, length));
                melody.push_back({barStart + at, length, degree});
                if (phrase == 0) {
                    firstTune.push_back(melody.back());
                }
            }
            // Rests add no note but still take time: {2, -1, 1} has notes at beats 0 and 3.
            at += std::abs(length);
        }
    }
    return melody;
}

}  // namespace

Clip MakeMusic(const Song& song, double peakDbfs) {
    Composer composer(song);
    const double beat = 60.0 / song.beatsPerMinute;
    const int bars = static_cast<int>(song.chords.size());
    const double barSeconds = beat * song.beatsPerBar;
    Clip clip = Clip::Silent(MusicRate, bars * barSeconds + TailSeconds);
    // A whole number of octaves that brings the tonic into 67..78. It is applied equally to all
    // melody notes, because folding each one separately would break the tune's contour.
    const int melodyShift = FoldInto(song.tonic, MelodyLow) - song.tonic;

    for (int bar = 0; bar < bars; ++bar) {
        const int root = song.chords[static_cast<std::size_t>(bar)];
        const double start = bar * barSeconds;
        const bool last = bar == bars - 1;
        // The last chord rings 0.8 s into the tail.
        const double hold = last ? barSeconds + 0.8 : barSeconds;
        for (const int step : {0, 2, 4}) {
            // Each chord tone is folded on its own, so the chord stays within one octave and may
            // be inverted: with tonic 60 in major, the notes 60, 64 and 67 become 60, 64 and 55.
            const int note = FoldInto(composer.Pitch(root + step), PadLow);
            AddTone(clip, start, hold, MidiToHz(note), 0.075, PadTimbre());
        }
        const int bass = FoldInto(composer.Pitch(root), BassLow);
        AddTone(clip, start, hold - beat * 0.5, MidiToHz(bass), 0.24, BassTimbre());

        if (last) {
            continue;
        }
        if (song.accompaniment == Accompaniment::Broken) {
            constexpr std::array<int, 4> Figure{0, 4, 2, 4};
            // Two notes per beat, repeating the figure every four. A three-beat bar has six notes:
            // root, fifth, third, fifth, root, fifth.
            for (int i = 0; i < 2 * song.beatsPerBar; ++i) {
                const int note = FoldInto(
                    composer.Pitch(root + Figure[static_cast<std::size_t>(i % 4)]), PadLow + 7);
                AddTone(clip, start + i * beat * 0.5, beat * 0.45, MidiToHz(note), 0.05,
                        PluckTimbre());
            }
        } else {
            // Starts at beat 1 because the pad and bass already mark beat 0.
            for (int b = 1; b < song.beatsPerBar; ++b) {
                for (const int step : {0, 2, 4}) {
                    const int note = FoldInto(composer.Pitch(root + step), PadLow + 5);
                    AddTone(clip, start + b * beat, beat * 0.6, MidiToHz(note), 0.035,
                            PluckTimbre());
                }
            }
        }
    }

    for (const Note& note : ComposeMelody(song, composer)) {
        const double seconds = note.length * beat;
        // Sounding for 92% of the written length separates a note from the next one.
        AddTone(clip, note.beat * beat, seconds * 0.92,
                MidiToHz(composer.Pitch(note.degree) + melodyShift), 0.2, MelodyTimbre());
    }

    // The fade follows the reverb so that the echoes also end at zero, and normalising comes last
    // because both earlier steps change the peak.
    AddReverb(clip, 0.3f, 0.75f);
    ApplyFades(clip, 0.05, TailSeconds);
    NormalizePeak(clip, peakDbfs);
    return clip;
}

}  // namespace nt::sound
