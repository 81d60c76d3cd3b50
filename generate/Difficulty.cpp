/*
 * Keeps name and band of each difficulty in one table, which Name and Band read through EntryOf.
 * Index guards each lookup, so a bad value throws before the table is touched.
 */
#include "generate/Difficulty.h"

#include <array>

#include "base/ArgumentOutOfRange.h"

namespace nt {

namespace {

struct DifficultyEntry {
    std::string_view name;
    GradeBand band;
};

const DifficultyEntry& EntryOf(Difficulty difficulty) {
    // Rows stand in the order of the enum values: Hard is 2 and takes the third row, 23 to 30.
    static constexpr std::array<DifficultyEntry, DifficultyMethods::Count> entries{{
        {"Easy", {2, 12}},
        {"Medium", {13, 22}},
        {"Hard", {23, 30}},
    }};
    return entries[DifficultyMethods::Index(difficulty)];
}

}  // namespace

std::size_t DifficultyMethods::Index(Difficulty difficulty) {
    const auto value = static_cast<std::int32_t>(difficulty);
    if (value < 0 || value >= Count)
        throw ArgumentOutOfRange("difficulty", value);
    return static_cast<std::size_t>(value);
}

std::string_view DifficultyMethods::Name(Difficulty difficulty) {
    return EntryOf(difficulty).name;
}

GradeBand DifficultyMethods::Band(Difficulty difficulty) {
    return EntryOf(difficulty).band;
}

}  // namespace nt
