// The random stream is pinned number for number: levels, share codes and daily puzzles are
// only the same everywhere while these values hold on every compiler and target.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/Random.h"

namespace nt {
namespace {

// Pins PortableRandom to fixed numbers and checks the rules its callers lean on. A table gives,
// per seed, the first raw values and the first bounded draws, each taken from a fresh generator.
// The other tests cover the seed mixer, bounds that leave the stream where it was, even spread
// over a small bound, and copies that go on independently from the same point.
struct Golden {
    std::uint64_t seed;
    std::array<std::uint64_t, 4> next;
    // Below(2), Below(3), Below(10), Below(1000), Below(2^31 + 1), Below(2^32 - 1) in turn.
    std::array<std::uint32_t, 6> below;
};

// Paired by index with Golden::below. Each draw moves the stream on, so reordering or inserting a
// bound changes the expected values after it.
const std::array<std::uint32_t, 6> kBounds{2u, 3u, 10u, 1000u, 0x80000001u, 0xFFFFFFFFu};

const Golden kGolden[] = {
    {0,
     {0x99EC5F36CB75F2B4ull, 0xBF6E1F784956452Aull, 0x1A5F849D4933E6E0ull, 0x6AA594F1262D2D2Cull},
     {0, 2, 8, 532, 674812872u, 3655028288u}},
    {1,
     {0xB3F2AF6D0FC710C5ull, 0x853B559647364CEAull, 0x92F89756082A4514ull, 0x642E1C7BC266A3A7ull},
     {1, 1, 0, 383, 892249265u, 2495531572u}},
    {0x0123456789ABCDEFull,
     {0xA2C2A42038D4EC3Dull, 0x05FC25D0738E7B0Full, 0x625E7BFF938E701Eull, 0x1BA4DDC6FE2B5726ull},
     {1, 0, 6, 182, 1853754318u, 2682624400u}},
};

TEST(PortableRandom, GoldenNumbers) {
    for (const Golden& golden : kGolden) {
        PortableRandom numbers(golden.seed);
        for (std::uint64_t expected : golden.next)
            EXPECT_EQ(numbers.Next(), expected) << "seed " << golden.seed;
        // A second generator from the same seed, so the bounded draws start at the head of the
        // stream and not after the Next() calls above.
        PortableRandom draws(golden.seed);
        for (std::size_t i = 0; i < kBounds.size(); ++i)
            EXPECT_EQ(draws.Below(kBounds[i]), golden.below[i]) << "seed " << golden.seed;
    }
}

TEST(PortableRandom, SplitMix64MatchesItsPublishedSequence) {
    // Passed by reference and advanced by each call, which is why three equal calls give three
    // successive values.
    std::uint64_t state = 0;
    EXPECT_EQ(PortableRandom::SplitMix64(state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(PortableRandom::SplitMix64(state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(PortableRandom::SplitMix64(state), 0x06C45D188009454Full);
}

TEST(PortableRandom, TrivialBoundsDrawNothing) {
    PortableRandom drawn(7);
    PortableRandom untouched(7);
    EXPECT_EQ(drawn.Below(0), 0u);
    EXPECT_EQ(drawn.Below(1), 0u);
    // The twin never drew, so equal values here show that neither bound consumed a number.
    EXPECT_EQ(drawn.Next(), untouched.Next());
}

TEST(PortableRandom, BelowCoversEveryValueEvenly) {
    PortableRandom random(99);
    constexpr std::uint32_t bound = 7;
    std::vector<int> seen(bound, 0);
    constexpr int draws = 70000;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t value = random.Below(bound);
        // Must stop the test, because a value of 7 or more would index past the end of `seen`.
        ASSERT_LT(value, bound);
        ++seen[value];
    }
    for (int count : seen) {
        // The mean is 70000 / 7 = 10000, so each count has to lie from 9501 to 10499.
        EXPECT_GT(count, draws / 7 - 500);
        EXPECT_LT(count, draws / 7 + 500);
    }
}

TEST(PortableRandom, CopiesContinueTheSameStream) {
    PortableRandom original(5);
    // One step first, so that the copy has to carry the current position and not merely the seed.
    original.Next();
    PortableRandom copy = original;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(copy.Next(), original.Next());
}

}  // namespace
}  // namespace nt
