#pragma once
// The daily puzzle's calendar: UTC dates, the seed of each day and the player's streak of
// solved days. All pure functions of their arguments; the caller reads the clock.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nt {

// A day of the proleptic Gregorian calendar.
struct CivilDate {
    int Year = 1970;
    int Month = 1;  // 1..12
    int Day = 1;    // 1..days of the month

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Dates, daily seeds and streaks.
class DailyPuzzle {
  public:
    // Days from 1970-01-01 to `date` (negative before it). Throws ArgumentOutOfRange("month")
    // or ArgumentOutOfRange("day") for a date that does not exist.
    static std::int64_t DayNumber(const CivilDate& date);
    // The date `dayNumber` days after 1970-01-01.
    static CivilDate DateOfDay(std::int64_t dayNumber);
    // "2024-12-24", and back (none for anything else, impossible dates included).
    static std::string IsoDate(const CivilDate& date);
    static std::optional<CivilDate> ParseIsoDate(std::string_view text);
    // The UTC date at `secondsSinceEpoch` (Unix time; the day turns at midnight UTC).
    static CivilDate UtcDateAt(std::int64_t secondsSinceEpoch);
    // The seed of the puzzle of `date`: the same for everyone on that day, different on every
    // other. Throws like DayNumber.
    static std::uint64_t Seed(const CivilDate& date);
    // The seed of the UTC day at `secondsSinceEpoch`.
    static std::uint64_t SeedAt(std::int64_t secondsSinceEpoch);
    // Consecutive solved days up to `today`: counted back from today when it is solved, else
    // from yesterday, since today can still be solved; a day without a solve ends the run.
    // Days after `today` and repeats in `solvedDays` count for nothing.
    static int CurrentStreak(std::span<const CivilDate> solvedDays, const CivilDate& today);
};

}  // namespace nt
