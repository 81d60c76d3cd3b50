// Desktop and browser: the code of PagePacking.h.
#include "platform/sdl/PagePacking.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "platform/sdl/ShelfPacker.h"

namespace nt {

// Sorts the copies by height and gives each oversized one its own page at once, then tries the
// rest on shared pages of growing width and keeps the smallest result. Copies are handled by index
// throughout, so that the places come back in the caller's order although the packing order
// differs. The shared page is appended after the single ones, so its index is known only then.
PagePlan PackOnPages(const std::vector<PageSize>& copies, int pageWidth, int ownPagePixels) {
    PagePlan plan;
    plan.places.resize(copies.size());
    // Tallest first, so that each shelf holds copies of about its height.
    std::vector<std::size_t> tallest(copies.size());
    std::iota(tallest.begin(), tallest.end(), std::size_t{0});
    std::stable_sort(tallest.begin(), tallest.end(), [&](std::size_t a, std::size_t b) {
        return copies[a].height > copies[b].height;
    });
    std::vector<std::size_t> small;
    int narrowest = 1;
    for (const std::size_t copy : tallest) {
        const auto [w, h] = copies[copy];
        if (w * h <= ownPagePixels && w <= pageWidth) {
            small.push_back(copy);
            narrowest = std::max(narrowest, w);
            continue;
        }
        plan.places[copy] = PagePlace{static_cast<int>(plan.pages.size()), 0, 0};
        plan.pages.push_back(copies[copy]);
    }
    // The shared page is as narrow as packs the copies in the fewest pixels.
    std::vector<std::pair<std::size_t, PackedSpot>> shared;
    int width = 0;
    int height = 0;
    // With a widest small copy of 100 and a page width of 150 the widths tried are 100, 132 and
    // 150; the cap makes the last try land exactly on the page width, which ends the loop.
    for (int across = narrowest; !small.empty(); across = std::min(across + 32, pageWidth)) {
        ShelfPacker packer(across, 1 << 20);
        std::vector<std::pair<std::size_t, PackedSpot>> packed;
        int right = 0;
        int bottom = 0;
        for (const std::size_t copy : small) {
            const auto [w, h] = copies[copy];
            const PackedSpot spot = *packer.Place(w, h);
            packed.emplace_back(copy, spot);
            right = std::max(right, spot.x + w);
            bottom = std::max(bottom, spot.y + h);
        }
        // Strictly fewer pixels, so that on a tie the narrower page stays; the products are 64-bit
        // because a tall trial could overflow an int.
        if (shared.empty() ||
            static_cast<std::int64_t>(right) * bottom < static_cast<std::int64_t>(width) * height) {
            shared = std::move(packed);
            width = right;
            height = bottom;
        }
        if (across == pageWidth)
            break;
    }
    if (!shared.empty()) {
        const int page = static_cast<int>(plan.pages.size());
        plan.pages.push_back(PageSize{width, height});
        for (const auto& [copy, spot] : shared)
            plan.places[copy] = PagePlace{page, spot.x, spot.y};
    }
    return plan;
}

}  // namespace nt
