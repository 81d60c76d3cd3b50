/*
 * Converts between calendar dates and a running day number, and builds the daily seed and the
 * streak on that number. DayNumber is the centre: it rejects impossible dates, which ParseIsoDate,
 * Seed and CurrentStreak rely on, and DateOfDay is its inverse. With days as plain integers,
 * neighbouring dates differ by one across month and year ends.
 */
#include "generate/Daily.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "model/Random.h"

namespace nt {

namespace {

// Keeps daily seeds apart from the small seeds of numbered levels.
constexpr std::uint64_t kDailySalt = 0x4441494C59505A4Cull;
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` indexes the table unchecked, so it must be 1 to 12; DayNumber tests that first.
int DaysInMonth(std::int64_t year, int month) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Division rounding towards minus infinity, for dates and times before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division truncates towards zero: -1 / 86400 gives 0 with remainder -1. The signs
    // differ, so 1 is taken off and the result is day -1.
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed; an empty one fails with an error from from_chars.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::string DailyPuzzle::IsoDate(const CivilDate& date) {
    // Yields one character per digit, so it fits values from 0 to 99 only.
    const auto two = [](int value) {
        return std::string(1, static_cast<char>('0' + value / 10)) +
               static_cast<char>('0' + value % 10);
    };
    std::string year = std::to_string(date.Year);
    while (year.size() < 4)
        year.insert(year.begin(), '0');
    return year + "-" + two(date.Month) + "-" + two(date.Day);
}

std::optional<CivilDate> DailyPuzzle::ParseIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        const std::string_view part = text.substr(from, count);
        // from_chars accepts a leading minus, so without this test "-123" would pass as a year.
        if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return ParseNumber(part);
    };
    const auto year = digits(0, 4);
    const auto month = digits(5, 2);
    const auto day = digits(8, 2);
    if (!year || !month || !day)
        return std::nullopt;
    const CivilDate date{*year, *month, *day};
    // DayNumber is called only for its range checks; its exception becomes an empty result, as for
    // 2023-02-29.
    try {
        DailyPuzzle::DayNumber(date);
    } catch (const ArgumentOutOfRange&) {
        return std::nullopt;
    }
    return date;
}

// Days are counted in 400-year eras of 146,097 days that start on 1 March, so the leap day
// falls at the end of each shifted year.
std::int64_t DailyPuzzle::DayNumber(const CivilDate& date) {
    if (date.Month < 1 || date.Month > 12)
        throw ArgumentOutOfRange("month", date.Month);
    if (date.Day < 1 || date.Day > DaysInMonth(date.Year, date.Month))
        throw ArgumentOutOfRange("day", date.Day);
    // January and February count as the last months of the previous shifted year.
    const std::int64_t year = std::int64_t{date.Year} - (date.Month <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t month = date.Month > 2 ? date.Month - 3 : date.Month + 9;
    // (153 * month + 2) / 5 gives the days before a month counted from March: 0, 31, 61, 92 and so
    // on.
    const std::int64_t dayOfYear = (153 * month + 2) / 5 + date.Day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the count from 0000-03-01 to 1970-01-01. For that date: era 4, year 369 of the
    // era, day 306 of the year, day 135080 of the era, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

CivilDate DailyPuzzle::DateOfDay(std::int64_t dayNumber) {
    const std::int64_t z = dayNumber + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the 29 February
    // ending year 3: (1460 - 1) / 365 is 3, where 1460 / 365 would already give 4.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Reverses the month formula in DayNumber: day 306 gives 1532 / 153 = 10, which is January,
    // and 306 - 306 + 1 = 1 as the day.
    const std::int64_t month = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.Day = static_cast<int>(dayOfYear - (153 * month + 2) / 5 + 1);
    date.Month = static_cast<int>(month < 10 ? month + 3 : month - 9);
    date.Year = static_cast<int>(yearOfEra + era * 400 + (date.Month <= 2 ? 1 : 0));
    return date;
}

CivilDate DailyPuzzle::UtcDateAt(std::int64_t secondsSinceEpoch) {
    return DateOfDay(FloorDiv(secondsSinceEpoch, kSecondsPerDay));
}

std::uint64_t DailyPuzzle::Seed(const CivilDate& date) {
    // XOR with a constant keeps different days different before they are mixed.
    std::uint64_t state = static_cast<std::uint64_t>(DayNumber(date)) ^ kDailySalt;
    return PortableRandom::SplitMix64(state);
}

std::uint64_t DailyPuzzle::SeedAt(std::int64_t secondsSinceEpoch) {
    return Seed(UtcDateAt(secondsSinceEpoch));
}

int DailyPuzzle::CurrentStreak(std::span<const CivilDate> solvedDays, const CivilDate& today) {
    const std::int64_t last = DayNumber(today);
    std::vector<std::int64_t> days;
    days.reserve(solvedDays.size());
    for (const CivilDate& date : solvedDays) {
        // An impossible date in the list makes DayNumber throw, so no streak is returned for it.
        const std::int64_t day = DayNumber(date);
        if (day <= last)
            days.push_back(day);
    }
    // The binary search below needs sorted days.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    const auto solved = [&](std::int64_t day) {
        return std::binary_search(days.begin(), days.end(), day);
    };
    // With today as day 100 and days 97, 98 and 99 solved, counting starts at 99 and gives 3; with
    // only 98 solved it stops at once with 0.
    std::int64_t day = solved(last) ? last : last - 1;
    int streak = 0;
    while (solved(day)) {
        ++streak;
        --day;
    }
    return streak;
}

}  // namespace nt
