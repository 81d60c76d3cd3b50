// ninetiles-levels show and par: what they print for each way of naming a level, and the
// errors and status of a bad command line, level or board (par also through the installed
// program itself); and the redraws worked out on any number of threads.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "generate/FreshLevels.h"
#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"
#include "levels/Level.h"
#include "model/BoardSerializer.h"
#include "solve/Solver.h"
#include "tools/levels/LevelsTool.h"

// Checks the levels tool's printed text, errors and status by giving it command lines in two ways:
// straight through LevelsTool::Run, and as a separate process whose output comes back through
// pipes. Both ways end in the same ToolRun, so one kind of check fits either. Boards for par are
// not written out by hand but taken from the solver or the generator, turned into text and then
// altered for the cases that need a fault or a missing move. The last test uses no command line
// and compares the lists Redraws returns for different thread counts.
extern char** environ;

namespace nt {
namespace {

// What one run left behind, from either way of running. From Program, status is -1 when the
// process did not exit by itself, for example when a signal ended it.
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

// The program built beside this test, run with `args`.
ToolRun Program(const std::vector<std::string>& args) {
    // NT_LEVELS_TOOL is a macro the build has to define as the path of the program; it becomes
    // argv[0] too.
    std::vector<std::string> line{NT_LEVELS_TOOL};
    line.insert(line.end(), args.begin(), args.end());
    // These pointers lead into the strings of `line`, so `line` must not grow or change until the
    // process has been started.
    std::vector<char*> argv;
    for (std::string& arg : line)
        argv.push_back(arg.data());
    // posix_spawn finds the end of the arguments by this null pointer, as no count is passed.
    argv.push_back(nullptr);
    std::array<int, 2> out{};
    std::array<int, 2> err{};
    // In each pair, [0] is the end to read from and [1] the end to write to.
    if (pipe(out.data()) != 0 || pipe(err.data()) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added, so the write ends are copied onto
    // 1 and 2 before the originals are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (const int end : {out[0], out[1], err[0], err[1]})
        posix_spawn_file_actions_addclose(&actions, end);
    pid_t pid = 0;
    // The result is an error number, 0 for success. It is looked at only after the pipes are read
    // and closed, so a failed start leaves no descriptor open; with no child, both reads end at
    // once.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its own write ends: read reports the end only when no writer is
    // left, and the loops below would otherwise wait forever.
    close(out[1]);
    close(err[1]);
    ToolRun run;
    // The program writes its output and then its errors, each far below a pipe's buffer.
    for (const auto& [end, text] : {std::pair{out[0], &run.out}, std::pair{err[0], &run.err}}) {
        char buffer[4096];
        // Stops at 0, the end of the output, and also at a negative result, a read error, keeping
        // what has arrived by then.
        for (ssize_t n; (n = read(end, buffer, sizeof buffer)) > 0;)
            text->append(buffer, static_cast<std::size_t>(n));
        close(end);
    }
    if (spawned != 0)
        throw std::runtime_error("cannot start " + line[0]);
    int status = 0;
    // Waits for the exit, which also lets the system drop the finished child's entry.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The first solution of catalogue level `number` in the text the game saves.
std::string FirstSolution(int number) {
    // The loop body returns at its first pass, so a level without solutions falls through to the
    // empty string. Numbers count from 1 and Level::Get from 0: number 25 is index 24.
    for (const TileGrid& grid : Solver::GetSolutions(Level::Get(number - 1)))
        return BoardSerializer::ToText(grid);
    return {};
}

// One generated level is named three ways, by seed, by code and by a code with a space, lower
// case, a dash and a line end, and all must print the same text. A catalogue level has no code.
TEST(LevelsTool, ShowsALevelHoweverItIsNamed) {
    struct Case {
        std::string level;
        std::string out;
    };
    const std::string seedZero =
        "code: 2E08\nrules: E: Penguin -> Butterfly, Fish\nsolutions: 12651\n"
        "grade: 4 points (Easy band 2-12; 1 rule, 3 animals, 0 fixed cells)\n";
    // The counts can be checked against the rules line: for 2M05, Penguin, Butterfly, Rooster,
    // Dog, Frog, Elephant and Pig make the 7 animals of its 2 rules.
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

// The expected code is built from the same FreshLevels functions that give a day its seed and
// difficulty, so no level text is fixed here. Showing that code must then print exactly what
// showing the date printed.
TEST(LevelsTool, ADailyIsTheGamesLevelOfThatDay) {
    const CivilDate day{2027, 1, 4};
    const ToolRun run = Levels({"show", "daily:2027-01-04"});
    ASSERT_EQ(run.status, LevelsTool::Ok) << run.err;
    const std::string code =
        ShareCode::Encode(FreshLevels::DailySeed(day), FreshLevels::DailyDifficulty(day));
    // The first line alone, up to but without its line end.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "code: " + code);
    EXPECT_EQ(Levels({"show", code}).out, run.out);
    EXPECT_NE(run.out.find("\nsolutions: "), std::string::npos);
}

TEST(LevelsTool, ABadLevelOrCommandLineSaysWhyWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        std::string said;  // a part of the error
    };
    // The numbers sit just outside what is allowed: 0 and 49 around the range 1 to 48, and
    // 18446744073709551616, which is 2 to the 64th, one more than an unsigned 64-bit seed can
    // hold. 2027 is no leap year, so its 29 February does not exist. 2E09 is the good code 2E08
    // with its last character changed.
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
        {{"par", "seed:E:0"}, "usage: ninetiles-levels show LEVEL"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Levels(c.args);
        // The case without arguments needs a name of its own, as back() on an empty vector is
        // undefined.
        const std::string name = c.args.empty() ? "(nothing)" : c.args.back();
        EXPECT_EQ(run.status, LevelsTool::Usage) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << name << ": " << run.err;
    }
}

TEST(LevelsTool, ParOfABoardOnAnyLevel) {
    // Catalogue level 25 has one solution; a swap of its crossing and bridge is one move from
    // it, and so is a turn one tap short.
    const std::string solution = FirstSolution(25);
    ASSERT_FALSE(solution.empty());
    std::string swapped;
    std::string tapped;
    {
        std::string why;
        TileGrid copy = *BoardSerializer::FromText(solution, why);
        // These point at the cells of the grid and not at the tiles, so the swap below exchanges
        // what two cells hold.
        TilePtr* crossing = nullptr;
        TilePtr* bridge = nullptr;
        TilePtr* turn = nullptr;
        for (auto& row : copy)
            for (TilePtr& tile : row) {
                if (tile->Type == TileType::Crossing)
                    crossing = &tile;
                if (tile->Type == TileType::Bridge)
                    bridge = &tile;
                // A board has several turns and the first one is kept; of crossings and bridges
                // there is one each.
                if (tile->Type == TileType::Turn && !turn)
                    turn = &tile;
            }
        std::swap(*crossing, *bridge);
        swapped = BoardSerializer::ToText(copy);
        // Puts the pair back, so that `tapped` differs from the solution by its one turned tile
        // alone.
        std::swap(*crossing, *bridge);
        (*turn)->RotateLeft();
        tapped = BoardSerializer::ToText(copy);
    }
    // Seed 0 at Easy is the level that both seed:E:0 and 2E08 name in the cases below.
    const GeneratedLevel easy = LevelGenerator::Generate(0, Difficulty::Easy);
    const std::string easySolution =
        BoardSerializer::ToText(BoardSerializer::FromBytes(easy.SolutionRecords));
    struct Case {
        std::string level;
        std::string tiles;
        std::string out;
    };
    const Case cases[] = {
        {"catalogue:25", solution, "par: 0\n"}, {"catalogue:25", swapped, "par: 1\n"},
        {"catalogue:25", tapped, "par: 1\n"},   {"seed:E:0", easySolution, "par: 0\n"},
        {"2E08", easySolution, "par: 0\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Program({"par", c.level, c.tiles});
        EXPECT_EQ(run.status, LevelsTool::Ok) << c.level << " " << c.tiles << ": " << run.err;
        EXPECT_EQ(run.out, c.out) << c.level << " " << c.tiles;
        EXPECT_EQ(run.err, "") << c.level;
        // The same arguments inside this process must print what the installed program printed.
        EXPECT_EQ(Levels({"par", c.level, c.tiles}).out, c.out) << c.level;
    }
}

// Each bad board is a real solution of level 1 with one edit, so the message can only come from
// that edit.
TEST(LevelsTool, ABadBoardOrLevelForParSaysWhyWithStatusTwo) {
    const std::string good = FirstSolution(1);
    // Changes the first place where `from` stands. When it is not found the board stays a good
    // one, and its case then fails on the status instead of passing unnoticed.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::vector<std::string> args;
        std::string said;  // a part of the error
    };
    // Nine parts are joined by eight bars, so cutting at the last bar leaves 8 and adding a part
    // gives 10. Turning the bridge into a turn keeps nine parts but makes four turns and no
    // bridge.
    const Case cases[] = {
        {{"par", "catalogue:1", good.substr(0, good.rfind('|'))},
         "is no board: 8 parts instead of 9"},
        {{"par", "catalogue:1", good + "|Turn,Angle0"}, "is no board: 10 parts instead of 9"},
        {{"par", "catalogue:1", ""}, "is no board: it is empty"},
        {{"par", "catalogue:1", replaced("Crossing,Angle0", "Crossing")},
         "is not \"type,rotation\""},
        {{"par", "catalogue:1", replaced("Crossing", "Cross")}, "\"Cross,Angle0\", names no tile"},
        {{"par", "catalogue:1", replaced("Bridge", "Turn")},
         "the tiles are not 3 turns, 2 passes, 2 forks, a crossing and a bridge"},
        {{"par", "catalogue:1", replaced("Bridge,Angle0", "Bridge,Angle90")},
         "a rotation its type never takes"},
        {{"par", "catalogue:49", good}, "\"catalogue:49\" is no level: a catalogue level is"},
        {{"par", "2E09", good}, "is no level: The level code has a mistyped character"},
        {{"par", "catalogue:1", good, "more"}, "usage: ninetiles-levels show LEVEL"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Program(c.args);
        EXPECT_EQ(run.status, LevelsTool::Usage) << c.args.back();
        EXPECT_EQ(run.out, "") << c.args.back();
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.args.back() << ": " << run.err;
    }
}

// The first draws run on several threads (and under ThreadSanitizer in CI); however many there
// are, fewer or more than the keys, the redraws come out the same and in order. Four kinds of
// level repeat every four keys; a draw makes a new one.
TEST(LevelsTool, RedrawsAreTheSameOnAnyNumberOfThreads) {
    const std::vector<std::int64_t> keys = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Stands in for a level's identity: keys 1, 5 and 9 all give "1/0" at draw 0, and "1/1" at
    // draw 1.
    const LevelsTool::Identity kind = [](std::int64_t key, int draw) {
        return std::to_string(key % 4) + "/" + std::to_string(draw);
    };
    struct Case {
        std::size_t window;
        // Key and draw of the keys that had to be drawn again; a key missing here keeps draw 0.
        std::vector<std::pair<std::int64_t, int>> redraws;
    };
    // With window 0, key 5 finds "1/0" taken by key 1 and moves to "1/1"; key 9 finds both taken
    // and ends at "1/2". With window 4, key 9 looks back no further than key 5, which holds "1/1",
    // so "1/0" is free again.
    const Case cases[] = {
        // Never again: the third of a kind needs its third draw.
        {0, {{5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 2}, {10, 2}, {11, 2}, {12, 2}}},
        // Not within four keys: the third of a kind is eight keys after the first.
        {4, {{5, 1}, {6, 1}, {7, 1}, {8, 1}}},
    };
    for (const Case& c : cases) {
        // One thread, fewer than the twelve keys, and more than them, so that some have nothing to
        // do.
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
