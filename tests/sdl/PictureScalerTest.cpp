// Pictures scaled, tinted and turned once for one-to-one copies: exact at their own size,
// quarter turns counter-clockwise on the screen, no dark fringes where opaque meets clear,
// bands of rows that add up to the whole; and the shelves of the atlas pages they go to, and
// the pages a frame's copies are given.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/PagePacking.h"
#include "platform/sdl/PictureScaler.h"
#include "platform/sdl/ShelfPacker.h"

namespace nt {
namespace {

// A 2 x 2 picture: red, green on top, blue, half-transparent white below.
RgbaImage Corners() {
    // Each pixel is four bytes in the order red, green, blue, alpha. The alpha is not multiplied
    // into the colour: the last pixel stays full white with alpha 128.
    return RgbaImage{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}};
}

std::vector<std::uint32_t> Scale(const RgbaImage& image, int width, int height, Color tint,
                                 int turns, int firstRow = 0, int endRow = -1) {
    // An odd number of quarter turns swaps the sides of the output, while width and height stay
    // those before the turn. In C++ -1 % 2 is -1, so the test is against 0 and not for 1.
    const bool turned = turns % 2 != 0;
    const int outWidth = turned ? height : width;
    const int outHeight = turned ? width : height;
    // The filler matches no expected pixel, so one that ScalePicture leaves unwritten shows up in
    // the comparison.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(outWidth) * outHeight, 0xdeadbeef);
    ScalePicture(image, width, height, tint, turns, out.data(), outWidth * 4, firstRow, endRow);
    return out;
}

// Scaled pixels are packed with alpha in the top byte, then red, green and blue, unlike the byte
// order of RgbaImage.
constexpr std::uint32_t Red = 0xffff0000u;
constexpr std::uint32_t Green = 0xff00ff00u;
constexpr std::uint32_t Blue = 0xff0000ffu;
constexpr std::uint32_t HalfWhite = 0x80ffffffu;

TEST(PictureScalerTest, AtItsOwnSizeEachQuarterTurnMovesTheCornersCounterClockwise) {
    struct Case {
        int turns;
        std::vector<std::uint32_t> expected;  // top left, top right, bottom left, bottom right
    };
    // One turn brings the top right corner to the top left, so green leads and red drops to the
    // bottom left. A negative count turns the other way: -1 must equal 3.
    for (const Case& c :
         {Case{0, {Red, Green, Blue, HalfWhite}}, Case{1, {Green, HalfWhite, Red, Blue}},
          Case{2, {HalfWhite, Blue, Green, Red}}, Case{3, {Blue, Red, HalfWhite, Green}},
          Case{-1, {Blue, Red, HalfWhite, Green}}}) {
        SCOPED_TRACE(c.turns);
        EXPECT_EQ(Scale(Corners(), 2, 2, Color{1, 1, 1, 1}, c.turns), c.expected);
    }
}

TEST(PictureScalerTest, TheTintMultipliesColourAndAlpha) {
    const std::vector<std::uint32_t> out = Scale(Corners(), 2, 2, Color{0.5f, 1, 0.25f, 0.5f}, 0);
    // 255 * 0.5 is 127.5, which rounds up to 0x80. In the last pixel blue becomes 255 * 0.25,
    // about 64 or 0x40, and alpha 128 * 0.5, also 0x40.
    EXPECT_EQ(out[0], 0x80800000u);  // red halved, alpha halved
    EXPECT_EQ(out[3], 0x4080ff40u);
}

TEST(PictureScalerTest, ShrinkingNextToClearPixelsKeepsTheColourAndThinsTheAlpha) {
    // White opaque on the left half, transparent black on the right.
    RgbaImage picture{4, 1, {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}};
    const std::vector<std::uint32_t> out = Scale(picture, 1, 1, Color{1, 1, 1, 1}, 0);
    // Colours have to be weighted by alpha: a plain average of two white and two clear black
    // pixels would give grey. Only the alpha is averaged plainly, (255 + 255 + 0 + 0) / 4 = 127.5.
    EXPECT_EQ(out[0] & 0x00ffffffu, 0x00ffffffu) << std::hex << out[0];
    EXPECT_NEAR(static_cast<double>(out[0] >> 24), 128.0, 2.0) << std::hex << out[0];
}

TEST(PictureScalerTest, EnlargingAndShrinkingKeepAnEvenPictureEven) {
    RgbaImage grey{3, 3, std::vector<std::uint8_t>(36, 0)};
    for (std::size_t i = 0; i < grey.pixels.size(); i += 4)
        grey.pixels[i] = grey.pixels[i + 1] = grey.pixels[i + 2] = 90, grey.pixels[i + 3] = 255;
    for (const int size : {1, 2, 5, 7}) {
        SCOPED_TRACE(size);
        // The height is one more than the width, so the two sides scale by different factors. 90
        // is 0x5a.
        for (const std::uint32_t pixel : Scale(grey, size, size + 1, Color{1, 1, 1, 1}, 0))
            EXPECT_EQ(pixel, 0xff5a5a5au);
    }
}

TEST(PictureScalerTest, BandsOfRowsAddUpToTheWholePicture) {
    RgbaImage ramp{8, 8, std::vector<std::uint8_t>(256)};
    // 7 is odd, so the 256 bytes all differ and a misplaced row or column cannot go unnoticed.
    for (std::size_t i = 0; i < ramp.pixels.size(); ++i)
        ramp.pixels[i] = static_cast<std::uint8_t>(i * 7);
    for (const int turns : {0, 1}) {
        SCOPED_TRACE(turns);
        const std::vector<std::uint32_t> whole = Scale(ramp, 5, 6, Color{1, 0.8f, 1, 1}, turns);
        std::vector<std::uint32_t> banded(whole.size(), 0xdeadbeef);
        const int outWidth = turns % 2 != 0 ? 6 : 5;
        // The bands are rows 0 to 4 and 4 to 8, but the output has only six rows, or five when
        // turned. ScalePicture must therefore stop at the last row, or it would write past the
        // buffer.
        for (int first = 0; first < 6; first += 4) {
            ScalePicture(ramp, 5, 6, Color{1, 0.8f, 1, 1}, turns, banded.data(), outWidth * 4,
                         first, first + 4);
        }
        EXPECT_EQ(banded, whole);
    }
}

// The scaler leaves out clear pixels at the ends of rows and rows that are all clear; what it
// draws must be what the filter over every pixel drew, to the bit (the values below are that
// filter's, with no pixel left out).
TEST(PictureScalerTest, ClearEndsOfRowsAndClearRowsGiveTheWholeFiltersPixels) {
    // 6 x 5: a clear row, a row opaque at its right end, one at its left end, a clear row, a
    // full row.
    RgbaImage picture{6, 5, std::vector<std::uint8_t>(6 * 5 * 4, 0)};
    const auto set = [&](int x, int y, std::vector<std::uint8_t> rgba) {
        std::copy(rgba.begin(), rgba.end(),
                  picture.pixels.begin() + (static_cast<std::ptrdiff_t>(y) * 6 + x) * 4);
    };
    set(4, 1, {200, 40, 0, 255});
    set(5, 1, {180, 60, 20, 128});
    set(0, 2, {0, 0, 255, 255});
    set(1, 2, {30, 90, 200, 200});
    for (int x = 0; x < 6; ++x)
        set(x, 4,
            {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(255 - 40 * x), 100, 255});
    struct Case {
        int width;
        int height;
        int turns;
        std::vector<std::uint32_t> expected;
    };
    for (const Case& c : {
             Case{4,
                  3,
                  0,
                  {0x00000000u, 0x00000000u, 0x24c82800u, 0x4bbf3109u, 0x820a1dedu, 0x251e5ac8u,
                   0x13c82800u, 0x27bf3109u, 0x920ff064u, 0x9247b864u, 0x92817e64u, 0x92b94664u}},
             Case{8,
                  2,
                  0,
                  {0x3a0000ffu, 0x321133e0u, 0x1c1e5ac8u, 0x00000000u, 0x00000000u, 0x41c82800u,
                   0x55c32d05u, 0x34b43c14u, 0x8b0095a5u, 0x8316a293u, 0x6e31ab7eu, 0x5155aa64u,
                   0x51738c64u, 0x5896685cu, 0x5bb14c5au, 0x57c7375fu}},
             Case{3,
                  4,
                  1,
                  {0x29c12f07u, 0x60c12f07u, 0x00000000u, 0xbfab5464u, 0x08c82800u, 0x1d8b3a48u,
                   0x0a1e5ac8u, 0xbf649b64u, 0x00000000u, 0x510d28e7u, 0x510d28e7u, 0xbf1de264u}},
         }) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " turns " << c.turns);
        EXPECT_EQ(Scale(picture, c.width, c.height, Color{1, 1, 1, 1}, c.turns), c.expected);
    }
}

TEST(ShelfPackerTest, PlacesRowByRowAndRefusesWhatNoLongerFits) {
    ShelfPacker page(10, 8);
    struct Step {
        int width;
        int height;
        std::optional<PackedSpot> spot;
    };
    // The steps share one page, so their order matters. The first two fill a shelf 3 high; 3x4
    // opens the next at y = 3, and 7x4 completes its width of 10. That shelf ends at y = 7,
    // leaving one row, too little for 1x2. The refused 11x1 must not disturb the open shelf.
    for (const Step& step :
         {Step{4, 3, PackedSpot{0, 0}}, Step{6, 2, PackedSpot{4, 0}}, Step{3, 4, PackedSpot{0, 3}},
          Step{11, 1, std::nullopt}, Step{7, 4, PackedSpot{3, 3}}, Step{1, 2, std::nullopt},
          Step{0, 1, std::nullopt}}) {
        const std::optional<PackedSpot> spot = page.Place(step.width, step.height);
        ASSERT_EQ(spot.has_value(), step.spot.has_value()) << step.width << "x" << step.height;
        if (spot) {
            EXPECT_EQ(spot->x, step.spot->x);
            EXPECT_EQ(spot->y, step.spot->y);
        }
    }
}

// Every copy lies inside its page and overlaps no other; a large or wide copy has a page of its
// own of its size; the rest share the last page, whose size is the one the case names.
TEST(PagePackingTest, CopiesGetPagesJustLargeEnoughWithoutOverlapping) {
    struct Case {
        const char* name;
        std::vector<PageSize> copies;
        std::vector<PageSize> pages;
    };
    for (const Case& c : {
             Case{"none", {}, {}},
             // As narrow as the widest, since no wider page holds them in fewer pixels.
             Case{"equal squares stack", {{10, 10}, {10, 10}, {10, 10}}, {{10, 30}}},
             Case{
                 "a wide one sets the width", {{30, 10}, {10, 10}, {10, 10}, {10, 10}}, {{30, 20}}},
             Case{"one shelf each", {{8, 2}, {8, 9}, {8, 2}}, {{8, 13}}},
             // One shelf of 40 holds these in fewer pixels than two of 30.
             Case{"a wider page wins", {{30, 10}, {10, 10}}, {{40, 10}}},
             Case{"large ones alone, tallest first",
                  {{5, 5}, {100, 30}, {50, 60}, {5, 5}},
                  {{50, 60}, {100, 30}, {5, 10}}},
             Case{"wider than a page", {{130, 1}}, {{130, 1}}},
         }) {
        SCOPED_TRACE(c.name);
        const PagePlan plan = PackOnPages(c.copies, 128, 2000);
        ASSERT_EQ(plan.places.size(), c.copies.size());
        ASSERT_EQ(plan.pages.size(), c.pages.size());
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            EXPECT_EQ(plan.pages[page].width, c.pages[page].width) << "page " << page;
            EXPECT_EQ(plan.pages[page].height, c.pages[page].height) << "page " << page;
        }
        for (std::size_t i = 0; i < c.copies.size(); ++i) {
            const PagePlace& a = plan.places[i];
            ASSERT_GE(a.page, 0);
            ASSERT_LT(a.page, static_cast<int>(plan.pages.size()));
            const PageSize& page = plan.pages[static_cast<std::size_t>(a.page)];
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + c.copies[i].width, page.width) << "copy " << i;
            EXPECT_LE(a.y + c.copies[i].height, page.height) << "copy " << i;
            for (std::size_t j = 0; j < i; ++j) {
                const PagePlace& b = plan.places[j];
                const bool apart = a.page != b.page || a.x + c.copies[i].width <= b.x ||
                                   b.x + c.copies[j].width <= a.x ||
                                   a.y + c.copies[i].height <= b.y ||
                                   b.y + c.copies[j].height <= a.y;
                EXPECT_TRUE(apart) << "copies " << j << " and " << i;
            }
        }
    }
}

}  // namespace
}  // namespace nt
