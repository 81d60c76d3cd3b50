#pragma once
// What the game's own advertisements say: tips about the game and an invitation to rate it.

#include <span>

namespace nt {

// One card's words: a heading over two short lines.
struct HouseAdTip {
    // The heading.
    const char* heading;
    // The first line under it.
    const char* line1;
    // The second line.
    const char* line2;
};

// The cards in the order they take turns.
std::span<const HouseAdTip> HouseAdTips();

}  // namespace nt
