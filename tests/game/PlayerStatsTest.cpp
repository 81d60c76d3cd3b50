// The statistics card's numbers, from a store as a player's file would leave it.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryStore.h"
#include "game/PlayerStats.h"

namespace nt {
namespace {

constexpr CivilDate Today{2027, 1, 4};

TEST(PlayerStats, AnEmptyStoreIsAFirstStart) {
    MemoryStore store;
    PlayerStats first;
    EXPECT_EQ(StatsOf(store, 48, Today), first);
}

TEST(PlayerStats, CountTheStoredProgress) {
    MemoryStore store;
    // Levels 1 to 3 below the last unlocked one, and level 10 marked solved out of turn.
    store.SetInt("lastUnlockedLevel", 3);
    store.SetString("solvedLevels", "000000000100");
    store.SetInt("level0Stars", 3);
    store.SetInt("level1Stars", 2);
    store.SetInt("level9Stars", 1);
    store.SetInt("level2Stars", 7);  // damaged: read as 3
    // Generated levels keep theirs by code; a key of no code is none of theirs.
    store.SetInt("code2E0KStars", 2);
    store.SetInt("code3H7QStars", 9);  // damaged: read as 3
    store.SetString("code2E08Stars", "three");
    store.SetInt("codeabcStars", 3);
    store.SetInt("code2E0KBest", 3);
    store.SetInt("dailiesPlayed", 7);
    store.SetInt("movesMade", 140);
    store.SetInt("hintsUsed", 4);
    // A run of three over the new year, broken, then yesterday and today; a repeat and a
    // damaged entry count for nothing.
    store.SetString("dailySolved",
                    "2026-12-30,2026-12-31,2027-01-01,2027-01-03,2027-01-04,2027-01-04,someday");
    store.SetInt("endless", 12);

    PlayerStats expected;
    expected.levelsSolved = 4;
    expected.starsWon = 14;
    expected.moves = 140;
    expected.hintsUsed = 4;
    expected.dailiesPlayed = 7;
    expected.dailiesSolved = 5;
    expected.currentStreak = 2;
    expected.bestStreak = 3;
    expected.endlessReached = 12;
    EXPECT_EQ(StatsOf(store, 48, Today), expected);
}

TEST(PlayerStats, DamagedCountersReadAsNothing) {
    MemoryStore store;
    store.SetString("movesMade", "many");
    store.SetInt("hintsUsed", -3);
    store.SetInt("dailySolved", 5);
    store.SetString("endless", "far");
    store.SetInt("dailiesPlayed", -2);
    const PlayerStats stats = StatsOf(store, 48, Today);
    EXPECT_EQ(stats.dailiesPlayed, 0);
    EXPECT_EQ(stats.moves, 0);
    EXPECT_EQ(stats.hintsUsed, 0);
    EXPECT_EQ(stats.dailiesSolved, 0);
    EXPECT_EQ(stats.endlessReached, 1);
}

TEST(PlayerStats, DailiesPlayedAreNeverFewerThanThoseSolved) {
    // Days solved before plays were counted.
    MemoryStore store;
    store.SetString("dailySolved", "2027-01-01,2027-01-02,2027-01-03");
    store.SetInt("dailiesPlayed", 1);
    EXPECT_EQ(StatsOf(store, 48, Today).dailiesPlayed, 3);
}

}  // namespace
}  // namespace nt
