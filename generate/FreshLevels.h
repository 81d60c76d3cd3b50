#pragma once
// Which generated level is the daily puzzle of a day and which one is level n of the endless
// run. A seed of its own makes each; where that level would repeat one shortly before it, the
// day or the number is drawn again from the next seed of its own, so the daily puzzle never
// repeats one of the 365 before it and the endless run never repeats a level within its first
// EndlessFreshLevels. Which days and numbers are drawn again, and how often, is worked out
// in order from the first and kept in a table (FreshLevelsTable.cpp, written by
// `ninetiles-levels redraws`), so that finding today's level costs one generation.

#include <cstdint>
#include <span>
#include <string>

#include "generate/Daily.h"
#include "generate/Difficulty.h"
#include "model/Constraint.h"

namespace nt {

// A day (days since 1970-01-01) or an endless number whose first draw repeated a level, and
// the draw that stands for it.
struct Redraw {
    std::int64_t Key = 0;
    int Draw = 0;
};

class FreshLevels {
  public:
    // The first day of this generation's daily puzzles; earlier days are not looked back at.
    static constexpr CivilDate FirstDaily{2027, 1, 1};
    // How far back a daily puzzle may not repeat one.
    static constexpr int DailyWindow = 365;
    // The last day the redraw table covers; later days take their first draw.
    static constexpr CivilDate LastDaily{2076, 12, 31};
    // Endless levels 1 .. EndlessFreshLevels are all different.
    static constexpr int EndlessFreshLevels = 3000;

    // The difficulty of the puzzle of `date`: easy early in the week, harder towards its end
    // (Monday and Tuesday easy, Wednesday to Friday medium, the weekend hard).
    static Difficulty DailyDifficulty(const CivilDate& date);
    // The seed of the puzzle of `date`, and of its draw `draw` (0 is DailyPuzzle::Seed).
    static std::uint64_t DailySeed(const CivilDate& date);
    static std::uint64_t DailyDrawSeed(const CivilDate& date, int draw);

    // Endless level n is easy, medium and hard in turn from 1.
    static Difficulty EndlessDifficulty(int number);
    // The seed of endless level `number` (from 1), and of its draw `draw` (0 is the number
    // itself, so the first levels have short codes).
    static std::uint64_t EndlessSeed(int number);
    static std::uint64_t EndlessDrawSeed(int number, int draw);

    // What makes two levels the same: their rules, whatever the order of the rules and of
    // the animals in each list.
    static std::string Identity(const ConstraintList& constraints);

    // The days and endless numbers drawn again, in increasing order.
    static std::span<const Redraw> DailyRedraws();
    static std::span<const Redraw> EndlessRedraws();
};

}  // namespace nt
