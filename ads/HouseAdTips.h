#pragma once
// What the game's own advertisements say: tips about the game and an invitation to rate it.

#include <span>

namespace nt {

// One card's words: a heading over two short lines.
struct HouseAdTip {
    const char* heading;
    const char* line1;
    const char* line2;
};

// In the order they take turns.
std::span<const HouseAdTip> HouseAdTips();

}  // namespace nt
