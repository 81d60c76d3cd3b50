/*
 * Produces a repeatable stream of 64-bit numbers with the xoshiro256** generator, seeded through
 * SplitMix64, and derives bounded numbers and percentage chances from it.
 */
#include "model/Random.h"

namespace nt {

namespace {

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

// Each call advances `state`, so the four words differ and cannot all be zero, a state Next would
// never leave.
PortableRandom::PortableRandom(std::uint64_t seed) {
    std::uint64_t state = seed;
    for (std::uint64_t& word : _state)
        word = SplitMix64(state);
}

std::uint64_t PortableRandom::SplitMix64(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t PortableRandom::Next() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

std::uint32_t PortableRandom::Below(std::uint32_t bound) {
    if (bound <= 1)
        return 0;
    // Numbers below 2^64 mod bound would make the low residues more likely; drop them.
    const std::uint64_t n = bound;
    // Unsigned wraparound makes 0 - n equal 2^64 - n, whose remainder is 2^64 mod n. For bound 100
    // that is 16, so draws 0 to 15 are repeated.
    const std::uint64_t reject = (0 - n) % n;
    std::uint64_t x = Next();
    while (x < reject)
        x = Next();
    return static_cast<std::uint32_t>(x % n);
}

// 0 never succeeds; 100 or more always does.
bool PortableRandom::Chance(std::uint32_t percent) {
    return Below(100) < percent;
}

}  // namespace nt
