// Desktop and browser: where the prepared copies a frame starts go: on pages made just large
// enough to hold them. Sizes only, no SDL.

#pragma once

#include <vector>

namespace nt {

struct PageSize {
    int width = 0;
    int height = 0;
};

// Where one copy goes: its page (an index into PagePlan::pages) and its top left corner there.
struct PagePlace {
    int page = -1;
    int x = 0;
    int y = 0;
};

struct PagePlan {
    std::vector<PageSize> pages;
    std::vector<PagePlace> places;  // one for each copy, in the order they were given
};

// Copies larger than `ownPagePixels` or wider than `pageWidth` get a page each, in the order of
// their height, tallest first; the others share one last page, placed tallest first in shelves,
// at the width up to `pageWidth` (in steps of 32 from the widest of them) whose page has the
// fewest pixels. No page for an empty list; `copies` must not hold an empty size.
PagePlan PackOnPages(const std::vector<PageSize>& copies, int pageWidth, int ownPagePixels);

}  // namespace nt
