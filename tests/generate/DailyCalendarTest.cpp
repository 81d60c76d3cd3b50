// The calendar a player pages: month lengths and leap years, weekdays, paging across years
// and held between the first daily puzzle and today, which days are playable, and the time to
// the next puzzle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/ArgumentOutOfRange.h"
#include "generate/DailyCalendar.h"
#include "generate/FreshLevels.h"

namespace nt {
namespace {

TEST(DailyCalendar, MonthLengthsAndWeeksAcrossLeapYears) {
    struct Case {
        CalendarMonth month;
        int days;
        int firstWeekday;  // 0 Monday
        int weeks;
    };
    const Case cases[] = {
        {{2027, 1}, 31, 4, 5},   // starts on a Friday
        {{2027, 2}, 28, 0, 4},   // Monday the 1st, four full weeks
        {{2028, 2}, 29, 1, 5},   // leap year
        {{2100, 2}, 28, 0, 4},   // a century without a leap day
        {{2000, 2}, 29, 1, 5},   // a fourth century with one
        {{2027, 12}, 31, 2, 5},  // the year's end
        {{2028, 1}, 31, 5, 6},   // Saturday the 1st, 31 days: six rows
        {{2027, 4}, 30, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DailyCalendar::Title(c.month));
        EXPECT_EQ(DailyCalendar::DaysInMonth(c.month.Year, c.month.Month), c.days);
        EXPECT_EQ(DailyCalendar::Weekday({c.month.Year, c.month.Month, 1}), c.firstWeekday);
        EXPECT_EQ(DailyCalendar::Weeks(c.month), c.weeks);
        const auto days = DailyCalendar::Days(c.month, {2100, 12, 31});
        ASSERT_EQ(static_cast<int>(days.size()), c.days);
        EXPECT_EQ(days.back().Date, (CivilDate{c.month.Year, c.month.Month, c.days}));
    }
    EXPECT_THROW(DailyCalendar::DaysInMonth(2027, 13), ArgumentOutOfRange);
    EXPECT_THROW(DailyCalendar::DaysInMonth(2027, 0), ArgumentOutOfRange);
}

TEST(DailyCalendar, WeekdaysRunOnAcrossMonthsAndYears) {
    // Day by day for ten years the weekday goes up by one, wrapping after Sunday.
    CivilDate date{2026, 12, 1};
    int weekday = DailyCalendar::Weekday(date);
    EXPECT_EQ(weekday, 1);  // a Tuesday
    for (int i = 0; i < 3653; ++i) {
        const CivilDate next = DailyPuzzle::DateOfDay(DailyPuzzle::DayNumber(date) + 1);
        const int nextWeekday = DailyCalendar::Weekday(next);
        ASSERT_EQ(nextWeekday, (weekday + 1) % 7) << DailyPuzzle::IsoDate(next);
        date = next;
        weekday = nextWeekday;
    }
    EXPECT_EQ(DailyCalendar::Weekday({1969, 12, 29}), 0);  // before the epoch
}

TEST(DailyCalendar, PagingAcrossYearsHeldBetweenFirstMonthAndToday) {
    struct Case {
        CalendarMonth from;
        int by;
        CivilDate today;
        CalendarMonth step;   // unheld
        CalendarMonth paged;  // held
    };
    const Case cases[] = {
        {{2027, 12}, 1, {2028, 1, 31}, {2028, 1}, {2028, 1}},
        {{2028, 1}, -1, {2028, 1, 31}, {2027, 12}, {2027, 12}},
        {{2027, 1}, -1, {2028, 1, 31}, {2026, 12}, {2027, 1}},  // nothing before the first
        {{2028, 1}, 1, {2028, 1, 31}, {2028, 2}, {2028, 1}},    // nothing after today's
        {{2027, 3}, 25, {2030, 2, 28}, {2029, 4}, {2029, 4}},
        {{2027, 3}, -27, {2030, 2, 28}, {2024, 12}, {2027, 1}},
        {{2029, 4}, 12, {2030, 2, 28}, {2030, 4}, {2030, 2}},
        {{2027, 1}, 0, {2026, 6, 1}, {2027, 1}, {2027, 1}},  // a clock before the first day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DailyCalendar::Title(c.from) + " by " + std::to_string(c.by));
        EXPECT_EQ(DailyCalendar::Step(c.from, c.by), c.step);
        EXPECT_EQ(DailyCalendar::Paged(c.from, c.by, c.today), c.paged);
    }
    EXPECT_EQ(DailyCalendar::FirstMonth(), DailyCalendar::MonthOf(FreshLevels::FirstDaily));
}

TEST(DailyCalendar, PlayableDaysRunFromTheFirstPuzzleToToday) {
    struct Case {
        CalendarMonth month;
        CivilDate today;
        int firstPlayable;  // 0: none
        int lastPlayable;
        int todayCell;  // 0: not in this month
    };
    const Case cases[] = {
        {{2027, 1}, {2027, 1, 4}, 1, 4, 4},
        {{2027, 1}, {2027, 1, 31}, 1, 31, 31},  // today at the month's end
        {{2027, 1}, {2027, 2, 1}, 1, 31, 0},    // a whole past month
        {{2028, 2}, {2028, 2, 29}, 1, 29, 29},  // today on a leap day
        {{2028, 3}, {2028, 2, 29}, 0, 0, 0},    // after today
        {{2026, 12}, {2027, 1, 4}, 0, 0, 0},    // before the first puzzle
        {{2027, 12}, {2028, 1, 1}, 1, 31, 0},   // across the year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DailyCalendar::Title(c.month) + ", today " + DailyPuzzle::IsoDate(c.today));
        int first = 0;
        int last = 0;
        int today = 0;
        for (const CalendarDay& day : DailyCalendar::Days(c.month, c.today)) {
            if (day.Playable) {
                if (first == 0)
                    first = day.Date.Day;
                last = day.Date.Day;
            }
            if (day.Today) {
                EXPECT_TRUE(day.Playable);
                today = day.Date.Day;
            }
        }
        EXPECT_EQ(first, c.firstPlayable);
        EXPECT_EQ(last, c.lastPlayable);
        EXPECT_EQ(today, c.todayCell);
    }
}

TEST(DailyCalendar, TimeToTheNextPuzzle) {
    const std::int64_t midnight = DailyPuzzle::DayNumber({2027, 1, 4}) * 86400;
    struct Case {
        std::int64_t at;
        std::int64_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {midnight, 86400, "24 h 0 min"},
        {midnight + 1, 86399, "23 h 59 min"},
        {midnight + 86400 - 61, 61, "1 min"},
        {midnight + 86400 - 59, 59, "under a minute"},
        {midnight + 5 * 3600 + 12 * 60, 18 * 3600 + 48 * 60, "18 h 48 min"},
        {-1, 1, "under a minute"},  // before the epoch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(DailyCalendar::SecondsToNext(c.at), c.seconds);
        EXPECT_EQ(DailyCalendar::TimeToNextText(c.at), c.text);
    }
}

}  // namespace
}  // namespace nt
