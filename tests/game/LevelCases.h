#pragma once
// Cases of a level's life that the level flow and the game manager are both held to.

#include <string>

#include <gtest/gtest.h>

namespace nt::test {

// A move round the ring of 48 levels.
struct RingCase {
    int from;
    bool next;
    int to;
};

inline const auto RingCases = ::testing::Values(RingCase{47, true, 0}, RingCase{0, false, 47},
                                                RingCase{5, true, 6}, RingCase{5, false, 4});

// The move that solves `level` with the given progress and sound switch stored.
struct WinCase {
    const char* name;
    int level;
    int lastUnlocked;
    int soundOn;
    int lastUnlockedAfter;

    bool Unlocks() const { return lastUnlockedAfter != lastUnlocked; }
};

inline const auto WinCases = ::testing::Values(
    WinCase{"FirstLevel", 0, 0, 1, 1}, WinCase{"LastUnlocked", 5, 5, 1, 6},
    WinCase{"EarlierLevelUnlocksNothing", 3, 5, 1, 5},
    WinCase{"NextToLastUnlocksTheLast", 46, 46, 1, 47},
    WinCase{"LastLevelUnlocksNothing", 47, 47, 1, 47},
    WinCase{"StoredPastTheEndStaysPut", 47, 60, 1, 60}, WinCase{"SoundOffNoWinSound", 2, 2, 0, 3},
    WinCase{"SoundSwitchOtherThanOneIsOff", 2, 2, 2, 3});

// Names a win case's test after the case.
inline std::string WinCaseName(const ::testing::TestParamInfo<WinCase>& info) {
    return info.param.name;
}

}  // namespace nt::test
