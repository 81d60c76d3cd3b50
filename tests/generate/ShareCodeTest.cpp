// Share codes: golden codes, round trips, lenient reading of what players type, codes of other
// generations told apart, and every one-character slip or swap of a real code rejected with
// its reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/ArgumentOutOfRange.h"
#include "generate/ShareCode.h"

namespace nt {
namespace {

using D = Difficulty;
using E = ShareCodeError;

// The 32 symbols of a code, each worth its position: digits first, then the letters without I, L,
// O and U.
constexpr std::string_view kSymbols = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

TEST(ShareCode, GoldenCodes) {
    struct Case {
        std::uint64_t seed;
        Difficulty difficulty;
        std::string code;
    };
    const Case cases[] = {
        {0, D::Easy, "2E08"},       {0, D::Medium, "2M05"},
        {0, D::Hard, "2H0P"},       {1, D::Easy, "2E1F"},
        {31, D::Hard, "2HZP"},      {32, D::Easy, "2E10C"},
        {1000, D::Medium, "2MZ8A"}, {0xFFFFFFFFFFFFFFFFull, D::Hard, "2HFZZZZZZZZZZZZR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareCode::Encode(c.seed, c.difficulty), c.code);
        const DecodedShareCode decoded = ShareCode::Decode(c.code);
        ASSERT_TRUE(decoded.Ok()) << c.code << ": " << decoded.Reason;
        EXPECT_EQ(decoded.Seed, c.seed);
        EXPECT_EQ(decoded.Tier, c.difficulty);
        EXPECT_EQ(decoded.Generation, ShareCode::Generation);
        EXPECT_TRUE(decoded.Reason.empty());
    }
}

TEST(ShareCode, RoundTripsAcrossTheSeedRange) {
    for (int d = 0; d < DifficultyMethods::Count; ++d) {
        const auto difficulty = static_cast<Difficulty>(d);
        for (int shift = 0; shift < 64; ++shift) {
            for (const std::uint64_t seed :
                 {std::uint64_t{1} << shift, (std::uint64_t{1} << shift) - 1u,
                  std::uint64_t{0x9E3779B97F4A7C15ull} >> shift}) {
                const std::string code = ShareCode::Encode(seed, difficulty);
                EXPECT_GE(code.size(), 4u);
                EXPECT_LE(code.size(), 16u);
                const DecodedShareCode decoded = ShareCode::Decode(code);
                ASSERT_TRUE(decoded.Ok()) << code << ": " << decoded.Reason;
                EXPECT_EQ(decoded.Seed, seed) << code;
                EXPECT_EQ(decoded.Tier, difficulty) << code;
            }
        }
    }
}

TEST(ShareCode, ReadsWhatPlayersType) {
    // "2MZ8A" is seed 1000 at Medium; "2E10C" is seed 32 at Easy. Pasted codes bring the
    // blanks around them along.
    for (const char* typed : {"2mz8a", "2M-Z8A", " 2MZ 8A ", "2mZ8a", "2MZ8A\t", "2MZ8A\n",
                              "\r\n 2MZ8A\r\n", "\t2MZ8A"}) {
        const DecodedShareCode decoded = ShareCode::Decode(typed);
        ASSERT_TRUE(decoded.Ok()) << typed;
        EXPECT_EQ(decoded.Seed, 1000u);
        EXPECT_EQ(decoded.Tier, D::Medium);
    }
    for (const char* typed : {"2EI0C", "2El0C", "2E1oC", "2e1OC"}) {
        const DecodedShareCode decoded = ShareCode::Decode(typed);
        ASSERT_TRUE(decoded.Ok()) << typed;
        EXPECT_EQ(decoded.Seed, 32u);
    }
}

TEST(ShareCode, RejectsMalformedTextWithAReason) {
    struct Case {
        std::string text;
        ShareCodeError error;
    };
    const Case cases[] = {
        {"", E::Empty},
        {" - ", E::Empty},
        {"2MZ8U", E::BadCharacter},
        {"2MZ*8A", E::BadCharacter},
        {"2MZ8A\x01", E::BadCharacter},
        {"2AZ8M", E::BadDifficulty},
        {"AZ8M", E::BadDifficulty},
        {"0E0G", E::BadDifficulty},
        {"1E0G", E::BadDifficulty},
        {"22E08", E::BadDifficulty},
        {"2", E::BadDifficulty},
        {"2E0", E::NoSeed},
        {"E0", E::NoSeed},
        {"2MZ8B", E::CheckMismatch},
        {"2MZ88A", E::CheckMismatch},
        {"2MZA", E::CheckMismatch},
        {"MZ8N", E::CheckMismatch},
        // Fourteen seed digits, and thirteen whose first digit holds a 65th bit.
        {"2EFZZZZZZZZZZZZZ0", E::SeedTooLarge},
        {"2E" + std::string("G000000000000") + "X", E::SeedTooLarge},
    };
    for (const Case& c : cases) {
        const DecodedShareCode decoded = ShareCode::Decode(c.text);
        EXPECT_EQ(decoded.Error, c.error) << '"' << c.text << '"';
        EXPECT_FALSE(decoded.Ok());
        EXPECT_FALSE(decoded.Reason.empty()) << c.text;
    }
}

// The first generation's codes had no generation digit; a sound one is known for what it is
// and refused with that reason, not as a mistyped code. A generation past this one asks for
// a newer game.
TEST(ShareCode, CodesOfOtherGenerationsAreRefusedForWhatTheyAre) {
    struct Case {
        std::string code;
        ShareCodeError error;
        int generation;
        std::uint64_t seed;
        Difficulty difficulty;
    };
    const Case cases[] = {
        {"E0G", E::EarlierGeneration, 1, 0, D::Easy},
        {"MZ8M", E::EarlierGeneration, 1, 1000, D::Medium},
        {"HFZZZZZZZZZZZZ1", E::EarlierGeneration, 1, 0xFFFFFFFFFFFFFFFFull, D::Hard},
        {" e10v\n", E::EarlierGeneration, 1, 32, D::Easy},
        {"3E00", E::LaterGeneration, 3, 0, D::Easy},
        {"9HZW", E::LaterGeneration, 9, 31, D::Hard},
    };
    for (const Case& c : cases) {
        const DecodedShareCode decoded = ShareCode::Decode(c.code);
        EXPECT_EQ(decoded.Error, c.error) << c.code;
        EXPECT_EQ(decoded.Generation, c.generation) << c.code;
        EXPECT_EQ(decoded.Seed, c.seed) << c.code;
        EXPECT_EQ(decoded.Tier, c.difficulty) << c.code;
    }
    EXPECT_NE(ShareCode::Decode("MZ8M").Reason.find("earlier version of the game"),
              std::string::npos);
    EXPECT_NE(ShareCode::Decode("3E00").Reason.find("newer version of the game"),
              std::string::npos);
}

// The reason names the offending character whole and readable, whatever the bytes: a card
// draws it and a terminal prints it.
TEST(ShareCode, ABadCharacterIsNamedWholeAndReadable) {
    struct Case {
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {"MZ*8M", "'*'"},
        {"E\xc3\xa9G", "'\xc3\xa9'"},                  // é, two bytes
        {"E\xf0\x9f\x90\xb8G", "'\xf0\x9f\x90\xb8'"},  // an emoji, four
        {"E\x1b[2J", "'\\x1b'"},
        {std::string("E\0G", 3), "'\\x00'"},
        {"E\xc3", "'\\xc3'"},           // a character cut short
        {"E\xc2\x9b", "'\\xc2\\x9b'"},  // a C1 control
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        const DecodedShareCode decoded = ShareCode::Decode(c.text);
        EXPECT_EQ(decoded.Error, E::BadCharacter);
        EXPECT_EQ(decoded.Reason, c.named + " is not a character of a level code");
    }
}

// Every code below, with one character changed or two characters swapped, must be refused,
// unless the change is between 0 and Z, whose values agree modulo the check's prime.
class MistypedCodes : public testing::TestWithParam<std::string> {};

// 0 is worth 0 and Z is worth 31, so the check cannot tell them apart. Both orders are tested
// because callers pass the pair either way round.
bool ZeroAndZ(char a, char b) {
    return (a == '0' && b == 'Z') || (a == 'Z' && b == '0');
}

// Covers every position, including the letter and the check itself. "E0G" typed as "M0G" has a
// valid difficulty, and only the check, which should be E, gives it away.
TEST_P(MistypedCodes, OneWrongCharacter) {
    const std::string code = GetParam();
    for (std::size_t at = 0; at < code.size(); ++at) {
        for (const char symbol : kSymbols) {
            if (symbol == code[at] || ZeroAndZ(symbol, code[at]))
                continue;
            std::string typed = code;
            typed[at] = symbol;
            EXPECT_FALSE(ShareCode::Decode(typed).Ok()) << code << " typed as " << typed;
        }
    }
}

// Takes every pair, not just neighbours. Equal characters are skipped because swapping them
// changes nothing, as with the two Ms of "MZ8M".
TEST_P(MistypedCodes, TwoCharactersSwapped) {
    const std::string code = GetParam();
    for (std::size_t i = 0; i < code.size(); ++i) {
        for (std::size_t j = i + 1; j < code.size(); ++j) {
            if (code[i] == code[j] || ZeroAndZ(code[i], code[j]))
                continue;
            std::string typed = code;
            std::swap(typed[i], typed[j]);
            EXPECT_FALSE(ShareCode::Decode(typed).Ok()) << code << " typed as " << typed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SomeCodes, MistypedCodes,
                         testing::Values(ShareCode::Encode(0, D::Easy),
                                         ShareCode::Encode(1, D::Easy),
                                         ShareCode::Encode(1000, D::Medium),
                                         ShareCode::Encode(0x0123456789ABCDEFull, D::Hard),
                                         ShareCode::Encode(0xFFFFFFFFFFFFFFFFull, D::Easy)));

// A bad difficulty here is a caller's mistake, so Encode throws, while Decode returns its errors
// as a value because players type its input.
TEST(ShareCode, EncodeRejectsUnknownDifficulties) {
    EXPECT_THROW(ShareCode::Encode(1, static_cast<Difficulty>(-1)), ArgumentOutOfRange);
}

}  // namespace
}  // namespace nt
