// Today's puzzle on the real game: opened by its share code on the command line, its board read
// back from preferences.json, the hint checked against the puzzle's own solutions, solved by
// mouse along the hint's solution, and the day found recorded.

#include <chrono>

#include "game/GeneratedModes.h"
#include "generate/Daily.h"
#include "generate/LevelGenerator.h"
#include "generate/ShareCode.h"
#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

std::int64_t UtcNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class Daily : public GameFixture {};

TEST_F(Daily, TodaysPuzzleByItsCodeIsSolvedAlongTheHintAndTheDayIsRecorded) {
    const CivilDate today = DailyPuzzle::UtcDateAt(UtcNow());
    const GeneratedLevel level =
        LevelGenerator::Generate(DailyPuzzle::Seed(today), GeneratedModes::DailyDifficulty(today));
    const std::string code = ShareCode::Encode(level.Seed, level.Tier);
    const std::string day = GeneratedModes::IsoDate(today);

    RunResult run = RunGame(Script().Wait(0.4).Quit(), false, {"--level", code});
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(prefs.value("mode", ""), "daily") << prefs.dump();
    EXPECT_EQ(prefs.value("dailyDay", ""), day) << prefs.dump();
    const std::optional<Arrangement> board = ParseTiles(prefs.value("dailyTiles", ""));
    ASSERT_TRUE(board) << prefs.dump();

    const SolvingPlan plan = PlanSolution(*board, ReadRecords(level.SolutionRecords));
    ASSERT_FALSE(plan.moves.empty());
    Script script;
    script.Wait(0.4)
        .Tap(WhereTheGameShows("art/hint.png", UtcNow()))
        .Wait(0.4)
        .Screenshot(Shot("hint.png"));
    Perform(script, plan).Wait(1.0).Quit();
    run = RunGame(script);
    ASSERT_EQ(run.status, 0) << run.err;
    if (DailyPuzzle::UtcDateAt(UtcNow()) != today)
        GTEST_SKIP() << "the day turned while the test ran";

    // The hint marked where the board stood apart from the solution the plan aimed at.
    std::set<int> differing;
    for (int cell = 0; cell < 9; ++cell) {
        if (!((*board)[static_cast<std::size_t>(cell)] ==
              plan.target[static_cast<std::size_t>(cell)]))
            differing.insert(cell);
    }
    EXPECT_EQ(MarkedCells(LoadImageFile(Shot("hint.png").string())), differing);

    prefs = ReadJsonFile(Prefs());
    EXPECT_NE(prefs.value("dailySolved", "").find(day), std::string::npos) << prefs.dump();
    EXPECT_EQ(prefs.value("mode", ""), "daily");
    EXPECT_GE(prefs.value("dailyBoardChanges", 0), static_cast<int>(plan.moves.size()));
    // The 48 levels were never played: none of their progress was written.
    for (const char* key : {"currentLevel", "boardChanges", "lastUnlockedLevel", "solvedLevels"})
        EXPECT_FALSE(prefs.contains(key)) << key << " in " << prefs.dump();
    EXPECT_EQ(ReadText(Analytics()).find("level_complete"), std::string::npos);
}

}  // namespace
}  // namespace nt::test
