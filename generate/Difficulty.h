#pragma once
// The three difficulties of generated levels and the band of grade points each accepts.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace nt {

// How hard a generated level is; the values are part of the share code.
enum class Difficulty : std::int32_t {
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

// An inclusive range of grade points.
struct GradeBand {
    int MinPoints = 0;
    int MaxPoints = 0;

    // True when `points` lies in the band, both ends included.
    bool Contains(int points) const { return points >= MinPoints && points <= MaxPoints; }
};

// Helpers for Difficulty. Each throws ArgumentOutOfRange("difficulty") outside 0..2.
class DifficultyMethods {
  public:
    // Number of difficulties.
    static constexpr int Count = 3;
    // The value as an index into tables of Count entries.
    static std::size_t Index(Difficulty difficulty);
    // The enumeration member name ("Easy" ...).
    static std::string_view Name(Difficulty difficulty);
    // The grade points a level of `difficulty` must have. The bands follow the catalogue:
    // green levels 1-16 grade 2-12, amber 17-32 mostly 13-22, violet 33-48 mostly 23-30.
    static GradeBand Band(Difficulty difficulty);
};

}  // namespace nt
