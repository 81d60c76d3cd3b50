/*
 * Supplies the data for a month-by-month view of the daily puzzles and the countdown to the next
 * one. Paged moves between months and holds the result between FirstMonth and LastMonth; Days and
 * Weeks then describe the chosen month's cells. Day comparisons go through DailyPuzzle::DayNumber,
 * and `today` is passed in, so no clock is read here.
 */
#include "generate/DailyCalendar.h"

#include <algorithm>
#include <array>

#include "base/ArgumentOutOfRange.h"
#include "generate/FreshLevels.h"

namespace nt {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

}  // namespace

bool DailyCalendar::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DailyCalendar::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw ArgumentOutOfRange("month", month);
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

int DailyCalendar::Weekday(const CivilDate& date) {
    // 1970-01-01 was a Thursday (3 from Monday).
    const std::int64_t fromMonday = (DailyPuzzle::DayNumber(date) + 3) % 7;
    // The remainder is negative for early dates: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(fromMonday < 0 ? fromMonday + 7 : fromMonday);
}

CalendarMonth DailyCalendar::MonthOf(const CivilDate& date) {
    return {date.Year, date.Month};
}

CalendarMonth DailyCalendar::Step(CalendarMonth month, int by) {
    // Counts months from year 0 so that a step can cross years: December 2023 plus 1 is 24288,
    // which is year 2024, remainder 0, January.
    const std::int64_t index = static_cast<std::int64_t>(month.Year) * 12 + (month.Month - 1) + by;
    // Subtracting 11 rounds negative indexes down: -1 gives year -1 and month 12, where plain
    // division would give year 0 and month 0.
    const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    return {static_cast<int>(year), static_cast<int>(index - year * 12) + 1};
}

CalendarMonth DailyCalendar::FirstMonth() {
    return MonthOf(FreshLevels::FirstDaily);
}

CalendarMonth DailyCalendar::LastMonth(const CivilDate& today) {
    // When `today` lies before the first month, the first month is returned. This keeps the upper
    // bound in Paged from falling below the lower one, which std::clamp requires.
    return std::max(FirstMonth(), MonthOf(today));
}

CalendarMonth DailyCalendar::Paged(CalendarMonth month, int by, const CivilDate& today) {
    return std::clamp(Step(month, by), FirstMonth(), LastMonth(today));
}

std::vector<CalendarDay> DailyCalendar::Days(CalendarMonth month, const CivilDate& today) {
    const std::int64_t first = DailyPuzzle::DayNumber(FreshLevels::FirstDaily);
    const std::int64_t now = DailyPuzzle::DayNumber(today);
    std::vector<CalendarDay> days;
    const int count = DaysInMonth(month.Year, month.Month);
    days.reserve(static_cast<std::size_t>(count));
    for (int d = 1; d <= count; ++d) {
        const CivilDate date{month.Year, month.Month, d};
        const std::int64_t number = DailyPuzzle::DayNumber(date);
        // The first flag holds from the first daily up to and including today, the second for
        // today alone.
        days.push_back({date, number >= first && number <= now, number == now});
    }
    return days;
}

int DailyCalendar::Weeks(CalendarMonth month) {
    const int cells = Weekday({month.Year, month.Month, 1}) + DaysInMonth(month.Year, month.Month);
    // Adding 6 rounds up to whole weeks: a 31-day month starting on Saturday has 5 + 31 = 36 cells
    // and needs 6 rows.
    return (cells + 6) / 7;
}

std::string DailyCalendar::Title(CalendarMonth month) {
    static constexpr std::array<const char*, 12> names = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    if (month.Month < 1 || month.Month > 12)
        throw ArgumentOutOfRange("month", month.Month);
    return std::string(names[static_cast<std::size_t>(month.Month - 1)]) + " " +
           std::to_string(month.Year);
}

std::int64_t DailyCalendar::SecondsToNext(std::int64_t utcSeconds) {
    std::int64_t into = utcSeconds % SecondsPerDay;
    if (into < 0)
        into += SecondsPerDay;
    // Ranges from 1 to 86400; exactly at midnight a full day remains, never 0.
    return SecondsPerDay - into;
}

std::string DailyCalendar::TimeToNextText(std::int64_t utcSeconds) {
    // Seconds are dropped, so 59 seconds counts as 0 minutes and 3661 seconds reads "1 h 1 min".
    const std::int64_t minutes = SecondsToNext(utcSeconds) / 60;
    if (minutes == 0)
        return "under a minute";
    const std::int64_t hours = minutes / 60;
    const std::string rest = std::to_string(minutes % 60) + " min";
    return hours > 0 ? std::to_string(hours) + " h " + rest : rest;
}

}  // namespace nt
