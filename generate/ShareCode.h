#pragma once
// Share codes: a short text that names a generated level, so players can pass it on and type
// it in. The code is the difficulty letter (E, M or H), the seed in Crockford base 32 without
// leading zeros, and a check character; seed 0 at Easy is "E0" and its check.

#include <cstdint>
#include <string>
#include <string_view>

#include "generate/Difficulty.h"

namespace nt {

// Why a text is not a share code.
enum class ShareCodeError : std::int32_t {
    None = 0,
    Empty,
    BadCharacter,
    BadDifficulty,
    NoSeed,
    SeedTooLarge,
    CheckMismatch,
};

// What a text decodes to: the seed and difficulty, or the reason it was rejected.
struct DecodedShareCode {
    ShareCodeError Error = ShareCodeError::None;
    // A sentence for the player; empty when the code is good.
    std::string Reason;
    std::uint64_t Seed = 0;
    Difficulty Tier = Difficulty::Easy;

    // True when the text was a good code.
    bool Ok() const { return Error == ShareCodeError::None; }
};

// Encodes and decodes share codes.
class ShareCode {
  public:
    // The code of `seed` and `difficulty`, in capitals, 3 to 15 characters. Throws
    // ArgumentOutOfRange("difficulty") outside 0..2.
    static std::string Encode(std::uint64_t seed, Difficulty difficulty);
    // Reads a code as players type it: any case, I and L read as 1, O as 0, hyphens and
    // blanks ignored. The check character catches any one mistyped character and any two
    // characters swapped, unless the characters involved are 0 and Z.
    static DecodedShareCode Decode(std::string_view text);
};

}  // namespace nt
