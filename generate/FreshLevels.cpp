/*
 * Maps a day or an endless number to the seed of its level, and a rule list to a text that equal
 * levels share. The key is looked up in its redraw table for a draw number, and key and draw
 * together then give the seed. Difficulty comes from the key alone, through the weekday or the
 * remainder by three.
 */
#include "generate/FreshLevels.h"

#include <algorithm>
#include <vector>

#include "model/Random.h"

namespace nt {

namespace {

// Keeps the later draws of a day and of a number apart from every first draw.
constexpr std::uint64_t kRedrawSalt = 0x52454452415753ull;
// Later draws of endless numbers lie above every number an int can hold.
constexpr std::uint64_t kEndlessDrawStride = std::uint64_t{1} << 32;

int DrawOf(std::span<const Redraw> redraws, std::int64_t key) {
    // The binary search needs the table in increasing Key order. A key that is not listed takes
    // draw 0, its first.
    const auto at = std::lower_bound(redraws.begin(), redraws.end(), key,
                                     [](const Redraw& r, std::int64_t k) { return r.Key < k; });
    return at != redraws.end() && at->Key == key ? at->Draw : 0;
}

std::string Names(std::vector<Animal> animals) {
    std::sort(animals.begin(), animals.end());
    std::string text;
    for (Animal a : animals)
        text += static_cast<char>('a' + static_cast<int>(a));
    return text;
}

}  // namespace

Difficulty FreshLevels::DailyDifficulty(const CivilDate& date) {
    // 1970-01-01 was a Thursday: day 0 counts as weekday 3 from Monday.
    const std::int64_t day = DailyPuzzle::DayNumber(date);
    // The second step lifts the negative remainders of days before 1970: day -4 gives -1, then 6,
    // a Sunday.
    const std::int64_t weekday = ((day + 3) % 7 + 7) % 7;
    if (weekday <= 1)
        return Difficulty::Easy;
    return weekday <= 4 ? Difficulty::Medium : Difficulty::Hard;
}

std::uint64_t FreshLevels::DailyDrawSeed(const CivilDate& date, int draw) {
    const std::uint64_t first = DailyPuzzle::Seed(date);
    if (draw == 0)
        return first;
    // Draw n is the n-th output of one SplitMix64 run, so draw 2 is reached through draw 1.
    std::uint64_t state = first ^ kRedrawSalt;
    std::uint64_t seed = 0;
    for (int i = 0; i < draw; ++i)
        seed = PortableRandom::SplitMix64(state);
    return seed;
}

std::uint64_t FreshLevels::DailySeed(const CivilDate& date) {
    return DailyDrawSeed(date, DrawOf(DailyRedraws(), DailyPuzzle::DayNumber(date)));
}

Difficulty FreshLevels::EndlessDifficulty(int number) {
    return static_cast<Difficulty>(((number - 1) % 3 + 3) % 3);
}

std::uint64_t FreshLevels::EndlessDrawSeed(int number, int draw) {
    // Number 5 with draw 2 gives 5 + 2 * 2^32 = 8589934597; the low half stays the number.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) +
           static_cast<std::uint64_t>(draw) * kEndlessDrawStride;
}

std::uint64_t FreshLevels::EndlessSeed(int number) {
    return EndlessDrawSeed(number, DrawOf(EndlessRedraws(), number));
}

std::string FreshLevels::Identity(const ConstraintList& constraints) {
    // Each rule becomes text such as "Ea>bc"; sorting names first and whole rules after removes
    // both orders from the result.
    std::vector<std::string> rules;
    for (const auto& rule : constraints) {
        std::string text(1, rule->Type == ConstraintType::PathExists ? 'E' : 'N');
        text.append(Names(rule->From));
        text.push_back('>');
        text.append(Names(rule->To));
        rules.push_back(std::move(text));
    }
    std::sort(rules.begin(), rules.end());
    std::string text;
    for (const std::string& rule : rules) {
        text.append(rule);
        text.push_back(';');
    }
    return text;
}

}  // namespace nt
