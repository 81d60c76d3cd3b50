#pragma once
// A pseudo-random stream that is the same on every compiler and target: SplitMix64 turns the
// seed into the state of xoshiro256**, and ranges are drawn by rejection on 64-bit integers,
// so neither the standard library's distributions nor the width of size_t play a part.

#include <array>
#include <cstdint>

namespace nt {

// One stream of 64-bit numbers from one seed; copies continue independently.
class PortableRandom {
  public:
    // The stream of `seed`; every seed, 0 included, gives a full-period state.
    explicit PortableRandom(std::uint64_t seed);

    // The next 64-bit number.
    std::uint64_t Next();
    // A number in 0 .. bound - 1, every value equally likely; 0 when `bound` is 0 or 1, and
    // then nothing is drawn.
    std::uint32_t Below(std::uint32_t bound);
    // True with `percent` chances in a hundred (one draw).
    bool Chance(std::uint32_t percent);

    // One step of SplitMix64: advances `state` and returns its mixed value.
    static std::uint64_t SplitMix64(std::uint64_t& state);

  private:
    std::array<std::uint64_t, 4> _state{};
};

}  // namespace nt
