#pragma once
// Share codes: a short text that names a generated level, so players can pass it on and type
// it in. The code is the generation digit (which generator made the level), the difficulty
// letter (E, M or H), the seed in Crockford base 32 without leading zeros, and a check
// character; seed 0 at Easy is "2E0" and its check. Codes of the first generation had no
// digit ("E0G"); they are known and refused, since this generator makes other levels.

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
    // A good code of another generation of the generator.
    EarlierGeneration,
    LaterGeneration,
};

// What a text decodes to: the seed and difficulty, or the reason it was rejected.
struct DecodedShareCode {
    ShareCodeError Error = ShareCodeError::None;
    // A sentence for the player; empty when the code is good.
    std::string Reason;
    std::uint64_t Seed = 0;
    Difficulty Tier = Difficulty::Easy;
    // The generation that made the code (also for a code refused for its generation).
    int Generation = 0;

    // True when the text was a good code.
    bool Ok() const { return Error == ShareCodeError::None; }
};

// Encodes and decodes share codes.
class ShareCode {
  public:
    // The generation of the level generator of this build: what a seed and a difficulty
    // make. It goes up whenever a change to the generator, its bands or the solver's order
    // changes the level of some seed, so a code never opens another level than the one it
    // was shared for. Generation 1 made levels with idle rules.
    static constexpr int Generation = 2;

    // The code of `seed` and `difficulty` of this generation, in capitals, 4 to 16
    // characters. Throws ArgumentOutOfRange("difficulty") outside 0..2.
    static std::string Encode(std::uint64_t seed, Difficulty difficulty);
    // Reads a code as players type it: any case, I and L read as 1, O as 0, hyphens and
    // blanks (spaces, tabs, line ends) ignored. The check character catches any one mistyped
    // character and any two characters swapped, unless the characters involved are 0 and Z.
    // A sound code of another generation is refused, with its seed, difficulty and
    // generation filled in.
    static DecodedShareCode Decode(std::string_view text);
};

}  // namespace nt
