// ninetiles-levels: what `show` prints for each way of naming a level, the errors and status
// of a bad command line, and the redraws worked out on any number of threads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "generate/FreshLevels.h"
#include "generate/ShareCode.h"
#include "tools/levels/LevelsTool.h"

namespace nt {
namespace {

struct ToolRun {
    int status = 0;
    std::string out;
    std::string err;
};

ToolRun Levels(const std::vector<std::string>& args) {
    ToolRun run;
    run.status = LevelsTool::Run(args, run.out, run.err);
    return run;
}

TEST(LevelsTool, ShowsALevelHoweverItIsNamed) {
    struct Case {
        std::string level;
        std::string out;
    };
    const std::string seedZero =
        "code: 2E08\nrules: E: Penguin -> Butterfly, Fish\nsolutions: 12651\n"
        "grade: 4 points (Easy band 2-12; 1 rule, 3 animals, 0 fixed cells)\n";
    const Case cases[] = {
        {"seed:E:0", seedZero},
        {"2E08", seedZero},
        {" 2e-08\n", seedZero},
        {"catalogue:1",
         "code: none\nrules: E: Cat -> Penguin\nsolutions: 25477\n"
         "grade: 2 points (Easy band 2-12; 1 rule, 2 animals, 0 fixed cells)\n"},
        {"seed:M:0",
         "code: 2M05\nrules: E: Penguin -> Butterfly; E: Rooster, Dog, Frog -> Elephant, Pig\n"
         "solutions: 42\ngrade: 17 points (Medium band 13-22; 2 rules, 7 animals, 0 fixed "
         "cells)\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Levels({"show", c.level});
        EXPECT_EQ(run.status, LevelsTool::Ok) << c.level << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.level;
        EXPECT_EQ(run.err, "") << c.level;
    }
}

TEST(LevelsTool, ADailyIsTheGamesLevelOfThatDay) {
    const CivilDate day{2027, 1, 4};
    const ToolRun run = Levels({"show", "daily:2027-01-04"});
    ASSERT_EQ(run.status, LevelsTool::Ok) << run.err;
    const std::string code =
        ShareCode::Encode(FreshLevels::DailySeed(day), FreshLevels::DailyDifficulty(day));
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "code: " + code);
    EXPECT_EQ(Levels({"show", code}).out, run.out);
    EXPECT_NE(run.out.find("\nsolutions: "), std::string::npos);
}

TEST(LevelsTool, ABadLevelOrCommandLineSaysWhyWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // a part of the error
    };
    const Case cases[] = {
        {{"show", "catalogue:0"}, "a catalogue level is a number from 1 to 48"},
        {{"show", "catalogue:49"}, "a catalogue level is a number from 1 to 48"},
        {{"show", "catalogue:x"}, "a catalogue level is a number from 1 to 48"},
        {{"show", "seed:X:1"}, "a seed level is seed:E:N"},
        {{"show", "seed:E:"}, "a seed level is seed:E:N"},
        {{"show", "seed:E:18446744073709551616"}, "a seed level is seed:E:N"},
        {{"show", "seed:E:-1"}, "a seed level is seed:E:N"},
        {{"show", "daily:2027-02-29"}, "a daily level is daily:YYYY-MM-DD"},
        {{"show", "daily:tomorrow"}, "a daily level is daily:YYYY-MM-DD"},
        {{"show", "2E09"}, "\"2E09\" is no level: The level code has a mistyped character"},
        {{"show", "E0G"}, "comes from an earlier version of the game"},
        {{"show", ""}, "The level code is empty"},
        {{"show"}, "usage: ninetiles-levels show LEVEL"},
        {{}, "usage: ninetiles-levels show LEVEL"},
        {{"list", "seed:E:0"}, "usage: ninetiles-levels show LEVEL"},
        {{"show", "seed:E:0", "more"}, "usage: ninetiles-levels show LEVEL"},
        {{"par", "seed:E:0", "tiles"}, "par is not there yet"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Levels(c.args);
        const std::string name = c.args.empty() ? "(nothing)" : c.args.back();
        EXPECT_EQ(run.status, LevelsTool::Usage) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << name << ": " << run.err;
    }
}

// The first draws run on several threads (and under ThreadSanitizer in CI); however many there
// are, fewer or more than the keys, the redraws come out the same and in order. Four kinds of
// level repeat every four keys; a draw makes a new one.
TEST(LevelsTool, RedrawsAreTheSameOnAnyNumberOfThreads) {
    const std::vector<std::int64_t> keys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const LevelsTool::Identity kind = [](std::int64_t key, int draw) {
        return std::to_string(key % 4) + "/" + std::to_string(draw);
    };
    struct Case {
        std::size_t window;
        std::vector<std::pair<std::int64_t, int>> redraws;
    };
    const Case cases[] = {
        // Never again: the third of a kind needs its third draw.
        {0, {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 2}, {12, 2}}},
        // Not within four keys: the third of a kind is eight keys after the first.
        {4, {{5, 1}, {6, 1}, {7, 1}, {8, 1}}},
    };
    for (const Case& c : cases) {
        for (const unsigned threads : {1u, 3u, 16u}) {
            SCOPED_TRACE(testing::Message()
                         << "window " << c.window << ", " << threads << " threads");
            std::vector<std::pair<std::int64_t, int>> redraws;
            for (const Redraw& r : LevelsTool::Redraws(keys, c.window, kind, threads))
                redraws.emplace_back(r.Key, r.Draw);
            EXPECT_EQ(redraws, c.redraws);
        }
    }
}

}  // namespace
}  // namespace nt
