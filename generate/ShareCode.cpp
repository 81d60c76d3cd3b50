#include "generate/ShareCode.h"

#include <array>
#include <optional>
#include <vector>

#include "base/ReadableText.h"

namespace nt {

namespace {

// Crockford's base 32: digits and capitals without I, L, O and U.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::array<char, DifficultyMethods::Count> kDifficultyLetters{'E', 'M', 'H'};
// The first generation's codes began with the difficulty letter; later ones begin with their
// generation as a digit.
constexpr int kFirstGeneration = 1;
// 64 bits fit in 13 symbols.
constexpr std::size_t kMostSeedSymbols = 13;
// Symbol i weighs i + 1, and the check symbol makes the weighted sum of the whole code a
// multiple of 31. A prime modulus makes every weight and every difference of two weights
// invertible, so one changed symbol or two swapped ones always break the sum, unless the
// symbols involved are 0 and Z (values 0 and 31, equal modulo 31).
constexpr unsigned kCheckModulus = 31;

std::optional<unsigned> ValueOf(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c == 'I' || c == 'L')
        c = '1';
    if (c == 'O')
        c = '0';
    const std::size_t at = kSymbols.find(c);
    if (at == std::string_view::npos)
        return std::nullopt;
    return static_cast<unsigned>(at);
}

unsigned WeightedSum(const std::vector<unsigned>& values) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        sum = (sum + static_cast<unsigned>(i + 1) * values[i]) % kCheckModulus;
    return sum;
}

// The value that, appended to `values`, makes their weighted sum a multiple of the modulus.
unsigned CheckOf(const std::vector<unsigned>& values) {
    const auto weight = static_cast<unsigned>(values.size() + 1);
    const unsigned sum = WeightedSum(values);
    for (unsigned check = 0;; ++check) {
        if ((sum + weight * check) % kCheckModulus == 0)
            return check;
    }
}

DecodedShareCode Rejected(ShareCodeError error, std::string reason) {
    DecodedShareCode decoded;
    decoded.Error = error;
    decoded.Reason = std::move(reason);
    return decoded;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

std::string ShareCode::Encode(std::uint64_t seed, Difficulty difficulty) {
    static_assert(Generation > kFirstGeneration && Generation <= 9);
    const char letter = kDifficultyLetters[DifficultyMethods::Index(difficulty)];
    std::vector<unsigned> digits;
    do {
        digits.insert(digits.begin(), static_cast<unsigned>(seed & 31u));
        seed >>= 5;
    } while (seed != 0);
    std::vector<unsigned> values{static_cast<unsigned>(Generation), *ValueOf(letter)};
    values.insert(values.end(), digits.begin(), digits.end());
    values.push_back(CheckOf(values));
    std::string code;
    for (unsigned v : values)
        code += kSymbols[v];
    return code;
}

DecodedShareCode ShareCode::Decode(std::string_view text) {
    std::vector<unsigned> values;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-' || IsBlank(c))
            continue;
        const std::optional<unsigned> value = ValueOf(c);
        if (!value) {
            // The whole character, readable, wherever the code came from.
            const std::optional<Utf8Character> character = FirstUtf8Character(text.substr(i));
            const std::string shown =
                EscapedText(text.substr(i, character ? character->length : 1));
            return Rejected(ShareCodeError::BadCharacter,
                            "'" + shown + "' is not a character of a level code");
        }
        values.push_back(*value);
    }
    if (values.empty())
        return Rejected(ShareCodeError::Empty, "The level code is empty");
    // A digit first names the generation; a letter first is a code of the first one.
    int generation = kFirstGeneration;
    std::size_t at = 0;
    if (values[0] <= 9) {
        generation = static_cast<int>(values[0]);
        at = 1;
    }
    std::optional<Difficulty> difficulty;
    for (std::size_t d = 0; d < kDifficultyLetters.size() && at < values.size(); ++d) {
        if (kSymbols[values[at]] == kDifficultyLetters[d])
            difficulty = static_cast<Difficulty>(d);
    }
    if (generation <= kFirstGeneration && at == 1)
        difficulty.reset();
    if (!difficulty) {
        return Rejected(ShareCodeError::BadDifficulty,
                        "A level code starts with " + std::to_string(Generation) +
                            " and then E, M or H for its difficulty");
    }
    if (values.size() < at + 3)
        return Rejected(ShareCodeError::NoSeed, "The level code is too short");
    // Between the difficulty letter and the check symbol.
    const std::size_t seedSymbols = values.size() - at - 2;
    if (seedSymbols > kMostSeedSymbols)
        return Rejected(ShareCodeError::SeedTooLarge, "The level code is too long");
    std::uint64_t seed = 0;
    for (std::size_t i = at + 1; i <= at + seedSymbols; ++i) {
        if ((seed >> 59) != 0)
            return Rejected(ShareCodeError::SeedTooLarge, "The level code is too long");
        seed = (seed << 5) | values[i];
    }
    if (WeightedSum(values) != 0) {
        return Rejected(ShareCodeError::CheckMismatch,
                        "The level code has a mistyped character: please check it");
    }
    DecodedShareCode decoded;
    if (generation < Generation) {
        decoded = Rejected(ShareCodeError::EarlierGeneration,
                           "The level code comes from an earlier version of the game, which "
                           "made other levels: its level cannot be opened any more");
    } else if (generation > Generation) {
        decoded = Rejected(ShareCodeError::LaterGeneration,
                           "The level code comes from a newer version of the game: please "
                           "update the game to open it");
    }
    decoded.Seed = seed;
    decoded.Tier = *difficulty;
    decoded.Generation = generation;
    return decoded;
}

}  // namespace nt
