#include "ads/HouseAdTips.h"

#include <array>

namespace nt {

std::span<const HouseAdTip> HouseAdTips() {
    // Lines stay short so they fit the panel on a narrow phone held upright.
    static constexpr std::array<HouseAdTip, 5> Tips{{
        {"Swap tiles", "Drag a tile onto another", "to swap the two."},
        {"Turn tiles", "Tap a tile to turn it", "a quarter turn clockwise."},
        {"Mind the edges", "Track must meet track", "on every inner edge."},
        {"Stuck?", "A hint marks in red the tiles", "that differ from a solution."},
        {"Enjoying Nine Tiles?", "Please rate it", "in the store. Thank you!"},
    }};
    return Tips;
}

}  // namespace nt
