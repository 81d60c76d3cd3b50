#pragma once
// The player's statistics, read from the stored keys alone (never from the analytics file).

#include "engine/prefs/KeyValueStore.h"
#include "generate/Daily.h"

namespace nt {

struct PlayerStats {
    // Catalogue levels solved at least once, and the stars of every level's record, catalogue
    // and generated.
    int levelsSolved = 0;
    int starsWon = 0;
    // The moves of every solve, added up ("movesMade"), and the hints shown ("hintsUsed").
    int moves = 0;
    int hintsUsed = 0;
    // Days whose daily puzzle had a move made on its day ("dailiesPlayed", never fewer than
    // those solved), days whose daily puzzle was solved; the run of them up to `today` and the
    // longest run.
    int dailiesPlayed = 0;
    int dailiesSolved = 0;
    int currentStreak = 0;
    int bestStreak = 0;
    // The number of the endless level reached.
    int endlessReached = 1;

    bool operator==(const PlayerStats&) const = default;
};

// The statistics of the store's keys for a catalogue of `levelCount` levels on `today`.
// Damaged values count as their rows read them; unreadable days count for nothing.
PlayerStats StatsOf(const IKeyValueStore& store, int levelCount, const CivilDate& today);

}  // namespace nt
