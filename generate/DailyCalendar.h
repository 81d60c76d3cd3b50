#pragma once
// The calendar of daily puzzles as a player pages it: months from the first daily puzzle to
// today, each a grid of weeks from Monday, and the time left until the next puzzle. Pure
// functions of their arguments; the caller reads the clock.

#include <cstdint>
#include <string>
#include <vector>

#include "generate/Daily.h"

namespace nt {

// A month of the proleptic Gregorian calendar.
struct CalendarMonth {
    int Year = 1970;
    int Month = 1;  // 1..12

    friend bool operator==(const CalendarMonth&, const CalendarMonth&) = default;
    friend auto operator<=>(const CalendarMonth&, const CalendarMonth&) = default;
};

// One cell of a month's grid.
struct CalendarDay {
    CivilDate Date;
    // A day from the first daily puzzle to today: it has a puzzle to play.
    bool Playable = false;
    bool Today = false;
};

class DailyCalendar {
  public:
    // Days in `month` of `year` (February has 29 in a leap year). Throws
    // ArgumentOutOfRange("month") outside 1..12.
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
    // 0 for Monday .. 6 for Sunday.
    static int Weekday(const CivilDate& date);
    static CalendarMonth MonthOf(const CivilDate& date);
    // `month` moved `by` months (negative: back), across years.
    static CalendarMonth Step(CalendarMonth month, int by);

    // The months a player can page between: the first daily puzzle's and today's (the first
    // one when today lies before it).
    static CalendarMonth FirstMonth();
    static CalendarMonth LastMonth(const CivilDate& today);
    // `month` moved `by` months and held between FirstMonth and LastMonth(today).
    static CalendarMonth Paged(CalendarMonth month, int by, const CivilDate& today);

    // The days of `month`, in order; the first falls in column Weekday(first day).
    static std::vector<CalendarDay> Days(CalendarMonth month, const CivilDate& today);
    // The rows of weeks the month's grid needs (4 to 6).
    static int Weeks(CalendarMonth month);

    // "January 2027".
    static std::string Title(CalendarMonth month);
    // Seconds from `utcSeconds` to the next midnight UTC, when the next puzzle comes (1 to
    // 86400).
    static std::int64_t SecondsToNext(std::int64_t utcSeconds);
    // The same in words: "5 h 12 min", "12 min", "under a minute".
    static std::string TimeToNextText(std::int64_t utcSeconds);
};

}  // namespace nt
