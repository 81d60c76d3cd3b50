// The daily puzzle's calendar: dates and day numbers, the seed turning at midnight UTC and
// only then, and the streak of solved days.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "base/ArgumentOutOfRange.h"
#include "generate/Daily.h"

namespace nt {
namespace {

// Checks the calendar behind the daily puzzle. A UTC second gives a date, the date a day number
// counted from 1 January 1970, and each date its own seed; a list of solved dates gives a streak.
// Dates and day numbers are tested as inverses of each other, first on known values and then over
// a long unbroken range. The days before 1970 get special attention because their numbers are
// negative.
TEST(DailyPuzzle, DayNumbersOfKnownDates) {
    struct Case {
        CivilDate date;
        std::int64_t day;
    };
    // The pairs sit around the leap rules: 2000 has a 29 February, so 1 March is one number later,
    // at 11017. Dates before 1970 count down from -1.
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1970, 1, 2}, 1},      {{1969, 12, 31}, -1},
        {{2000, 2, 29}, 11016},  {{2000, 3, 1}, 11017},  {{2024, 2, 29}, 19782},
        {{2025, 1, 1}, 20089},   {{1900, 3, 1}, -25508}, {{1600, 1, 1}, -135140},
        {{2100, 12, 31}, 47846},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyPuzzle::DayNumber(c.date), c.day)
            << c.date.Year << '-' << c.date.Month << '-' << c.date.Day;
        EXPECT_EQ(DailyPuzzle::DateOfDay(c.day), c.date) << c.day;
    }
}

TEST(DailyPuzzle, DatesAndDayNumbersRoundTripDayByDay) {
    CivilDate previous = DailyPuzzle::DateOfDay(-800000);
    // Covers about 2190 years on either side of 1970, and so also the year 0 and negative years.
    for (std::int64_t day = -800000 + 1; day <= 800000; ++day) {
        const CivilDate date = DailyPuzzle::DateOfDay(day);
        // An assertion, because one wrong rule would otherwise report a failure for a great many
        // of the 1.6 million days.
        ASSERT_EQ(DailyPuzzle::DayNumber(date), day);
        // The next date is the next day of the month, or the first of the next month.
        const bool nextDay = date.Year == previous.Year && date.Month == previous.Month &&
                             date.Day == previous.Day + 1;
        // December must be followed by January of the year numbered one higher. This holds across
        // zero too: year -1 is followed by year 0, not by year 1.
        const bool nextMonth =
            date.Day == 1 &&
            ((date.Year == previous.Year && date.Month == previous.Month + 1) ||
             (date.Year == previous.Year + 1 && date.Month == 1 && previous.Month == 12));
        ASSERT_TRUE(nextDay || nextMonth) << day;
        previous = date;
    }
}

TEST(DailyPuzzle, RejectsDatesThatDoNotExist) {
    struct Case {
        CivilDate date;
        const char* param;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. For a month outside 1 to
    // 12 the exception must name the month, not the day.
    const Case cases[] = {
        {{2023, 2, 29}, "day"}, {{1900, 2, 29}, "day"},  {{2024, 4, 31}, "day"},
        {{2024, 1, 0}, "day"},  {{2024, 0, 1}, "month"}, {{2024, 13, 1}, "month"},
    };
    for (const Case& c : cases) {
        // Caught by hand because the exception's parameter name is checked as well. Reaching
        // ADD_FAILURE means that the date was accepted.
        try {
            (void)DailyPuzzle::Seed(c.date);
            ADD_FAILURE() << c.date.Year << '-' << c.date.Month << '-' << c.date.Day;
        } catch (const ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(DailyPuzzle, SeedTurnsAtMidnightUtcAndNotBefore) {
    // 2025-03-09 00:00:00 UTC.
    constexpr std::int64_t midnight = 1741478400;
    EXPECT_EQ(DailyPuzzle::UtcDateAt(midnight), (CivilDate{2025, 3, 9}));
    EXPECT_EQ(DailyPuzzle::UtcDateAt(midnight - 1), (CivilDate{2025, 3, 8}));
    const std::uint64_t before = DailyPuzzle::Seed({2025, 3, 8});
    const std::uint64_t after = DailyPuzzle::Seed({2025, 3, 9});
    EXPECT_NE(before, after);
    // The first second, noon and the last second of 8 March must share one seed; the next loop
    // does the same for the start and the end of 9 March.
    for (const std::int64_t second : {midnight - 86400, midnight - 43200, midnight - 1})
        EXPECT_EQ(DailyPuzzle::SeedAt(second), before) << second;
    for (const std::int64_t second : {midnight, midnight + 1, midnight + 86399})
        EXPECT_EQ(DailyPuzzle::SeedAt(second), after) << second;
    EXPECT_NE(DailyPuzzle::SeedAt(midnight + 86400), after);
    // Before 1970 the day still turns at midnight, not at the second nearer zero.
    EXPECT_EQ(DailyPuzzle::UtcDateAt(-1), (CivilDate{1969, 12, 31}));
    // Exactly -86400 is the first second of day -1, and one second earlier is the last of day -2.
    // Division that rounds towards zero would put -1 into day 0 and -86401 into day -1.
    EXPECT_EQ(DailyPuzzle::UtcDateAt(-86400), (CivilDate{1969, 12, 31}));
    EXPECT_EQ(DailyPuzzle::UtcDateAt(-86401), (CivilDate{1969, 12, 30}));
}

TEST(DailyPuzzle, GoldenSeedAndNoTwoDaysAlike) {
    // Pins the seed function itself: any change to it would give dates already played a different
    // seed.
    EXPECT_EQ(DailyPuzzle::Seed({2025, 1, 1}), 0xA1BF64E880A9E061ull);
    std::set<std::uint64_t> seeds;
    for (std::int64_t day = 19000; day < 19000 + 3650; ++day)
        seeds.insert(DailyPuzzle::Seed(DailyPuzzle::DateOfDay(day)));
    // A set keeps equal seeds once, so the full size means that no two of the ten years' days
    // collide.
    EXPECT_EQ(seeds.size(), 3650u);
}

TEST(DailyPuzzle, CurrentStreak) {
    // The day after a leap day, so a streak that reaches back from here has to pass through 29
    // February.
    const CivilDate today{2024, 3, 1};
    struct Case {
        const char* what;
        std::vector<CivilDate> solved;
        int streak;
    };
    // The run is counted back from today, or from yesterday while today is still unsolved. With 28
    // February missing, 1 March and 29 February give 2. Order and repeats do not matter, and a run
    // that ended before yesterday gives 0.
    const Case cases[] = {
        {"nothing solved", {}, 0},
        {"only today", {{2024, 3, 1}}, 1},
        {"today is still open", {{2024, 2, 29}, {2024, 2, 28}}, 2},
        {"through the leap day", {{2024, 3, 1}, {2024, 2, 29}, {2024, 2, 28}}, 3},
        {"a missed day ends it", {{2024, 3, 1}, {2024, 2, 29}, {2024, 2, 27}}, 2},
        {"yesterday missed", {{2024, 2, 28}, {2024, 2, 27}}, 0},
        {"out of order and twice", {{2024, 2, 28}, {2024, 3, 1}, {2024, 2, 29}, {2024, 3, 1}}, 3},
        {"days ahead of today do not count", {{2024, 3, 2}, {2024, 3, 3}}, 0},
        {"across the year", {{2024, 1, 1}, {2023, 12, 31}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DailyPuzzle::CurrentStreak(c.solved, today), c.streak) << c.what;
    const std::vector<CivilDate> newYear{{2024, 1, 1}, {2023, 12, 31}, {2023, 12, 30}};
    EXPECT_EQ(DailyPuzzle::CurrentStreak(newYear, {2024, 1, 1}), 3);
    // On 2 January the day is still open, so the three days up to 1 January stand. A day later 2
    // January has been missed and the streak is gone.
    EXPECT_EQ(DailyPuzzle::CurrentStreak(newYear, {2024, 1, 2}), 3);
    EXPECT_EQ(DailyPuzzle::CurrentStreak(newYear, {2024, 1, 3}), 0);
}

}  // namespace
}  // namespace nt
