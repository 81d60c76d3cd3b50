// Generated levels through the game manager on the null platform: the daily puzzle against a
// wall clock the test sets, the streak across scenes built anew over the same store, endless
// runs, share codes, what the ring's keys keep meanwhile, damaged values, the hint, and the
// levels made ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <variant>

#include "game/HintButtonController.h"
#include "generate/ConstraintText.h"
#include "generate/Daily.h"
#include "generate/LevelGenerator.h"
#include "model/BoardSerializer.h"
#include "tests/game/GameSceneTest.h"

namespace nt::test {
namespace {

// Seconds at 00:00:00 UTC of `date`.
std::int64_t Midnight(const CivilDate& date) {
    // Day 0 is 1970-01-01, so this is the Unix time of the day's start: 2024-12-24 is day 20081,
    // which gives 1734998400.
    return DailyPuzzle::DayNumber(date) * 86400;
}

constexpr CivilDate ChristmasEve{2024, 12, 24};
constexpr std::int64_t Day = 86400;

// Record `index` of a generated level as a grid of new tiles.
TileGrid Record(const GeneratedLevel& level, std::size_t index = 0) {
    // The records lie back to back, RecordSize bytes each, so record `index` starts at index *
    // RecordSize. The index must be below the number of records the level holds.
    const std::span<const std::uint8_t> records(level.SolutionRecords);
    std::array<std::uint8_t, BoardSerializer::RecordSize> bytes{};
    std::copy_n(records.begin() + static_cast<std::ptrdiff_t>(index * bytes.size()), bytes.size(),
                bytes.begin());
    return BoardSerializer::FromBytes(bytes);
}

// The ring's keys as stored.
using Stored = std::map<std::string, std::variant<int, std::string, std::monostate>>;
// Snapshots the ring's keys so that two states can be compared with ==. A missing key is kept as
// monostate, so a key that appears or vanishes counts as a difference just as a changed value
// does.
Stored RingKeys(const IKeyValueStore& store) {
    Stored keys;
    for (const char* key : {"currentLevel", "boardChanges", "lastUnlockedLevel"})
        keys[key] =
            store.HasKey(key) ? Stored::mapped_type(store.GetInt(key, 0)) : std::monostate{};
    for (const char* key : {"tiles", "history", "solvedLevels"}) {
        const auto text = store.GetString(key);
        keys[key] = text ? Stored::mapped_type(*text) : std::monostate{};
    }
    return keys;
}

// Adds runs of the game to the scene fixture. StartAt replaces the engine while the store, clock,
// log, analytics and view live on, so game state that survives a restart came through the store.
// Logged errors and view calls pile up across restarts, and references to tiles of the old scene
// must not be used after one.
class GeneratedModesTest : public GameSceneTest {
  protected:
    // A scene with the game manager and a hint button over the store, at wall time `utc`.
    void StartAt(std::int64_t utc, std::string startCode = {}) {
        // The old scene goes before the clock is set, so nothing of the earlier run sees the new
        // time.
        engine.reset();
        null.clock.SetUtcSeconds(utc);
        // Advertisements are off; no test of this fixture looks at them.
        BuildScene(false);
        // Set before StartScene, like the hint's links below, because the creation and start
        // phases run in that first frame.
        game->startCode = std::move(startCode);
        hintButton = &AddButton("hint button");
        hint = &root().CreateChild("hint").AddComponent<HintButtonController>();
        hint->hintButton = hintButton;
        hint->gameManager = game;
        hint->tilesRenderer = &view;
        StartScene();
    }
    // The same scene built anew over the same store, as the next run of the game.
    void Restart(std::int64_t utc) { StartAt(utc); }
    // Solves the generated level on the board with one turn, as a player's last move.
    void SolvePlayed() {
        // PlayedLevel is null on the ring, so this helper is for generated levels. A failed ASSERT
        // leaves just the helper, and the calling test runs on.
        ASSERT_NE(game->PlayedLevel(), nullptr);
        // Lays out the level's first record less one turn without raising a board change, so the
        // right turn that follows is the only move the game counts.
        Tile& last = ArrangeOneTurnShort(board(), Record(*game->PlayedLevel()));
        board().RotateRight(last);
        ASSERT_TRUE(game->IsLevelSolved());
    }
    // Turns the first tile of the dealt board that turns: a move, whatever the deal.
    void TurnATile() {
        // Goes row by row and turns the first tile that can, through the board so that it is heard
        // as a move. Called again on the same board, it turns the same tile once more.
        for (auto& row : board().Tiles) {
            for (const TilePtr& tile : row) {
                if (tile->CanRotate()) {
                    board().RotateRight(*tile);
                    return;
                }
            }
        }
        FAIL() << "no tile of the board turns";
    }
    // Names what is on the board as one string, "levels" standing for the ring. Comparing share
    // codes compares seed and tier in one step.
    std::string Played() const {
        const GeneratedLevel* level = game->PlayedLevel();
        return level == nullptr ? "levels" : ShareCode::Encode(level->Seed, level->Tier);
    }
    // Works out the expected code from the date alone, without asking the running game.
    static std::string DailyCode(const CivilDate& date) {
        return ShareCode::Encode(DailyPuzzle::Seed(date), GeneratedModes::DailyDifficulty(date));
    }

    SceneObject* hintButton = nullptr;
    HintButtonController* hint = nullptr;
};

// ---- the daily puzzle ----

struct ClockCase {
    // Also becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    std::int64_t first;   // when the puzzle is opened
    std::int64_t second;  // when it is opened again
    bool sameDay;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class DailyClockTest : public GeneratedModesTest,
                       public ::testing::WithParamInterface<ClockCase> {};

// Opens the puzzle twice in one running scene, with the wall clock moved in between, so the change
// of day must be noticed without a restart.
TEST_P(DailyClockTest, TheSeedTurnsAtMidnightUtcAndNotBefore) {
    const ClockCase& c = GetParam();
    StartAt(c.first);
    game->Modes().OpenDaily(game->Flow());
    ASSERT_EQ(game->Mode(), PlayMode::Daily);
    const CivilDate firstDay = DailyPuzzle::UtcDateAt(c.first);
    EXPECT_EQ(Played(), DailyCode(firstDay));
    EXPECT_EQ(game->LevelLabel(), GeneratedModes::DayLabel(firstDay));
    // The turn sets the board apart from a fresh deal. Without it, dealing the same puzzle again
    // could pass for resuming it.
    TurnATile();
    const std::string dealt = GamePreferences::Serialize(board().Tiles);

    null.clock.SetUtcSeconds(c.second);
    game->Modes().OpenDaily(game->Flow());
    const CivilDate secondDay = DailyPuzzle::UtcDateAt(c.second);
    // Checks the table itself: the case's `sameDay` must agree with the dates its two times give.
    EXPECT_EQ(c.sameDay, firstDay == secondDay);
    EXPECT_EQ(Played(), DailyCode(secondDay));
    // Also demands that two different days have different codes.
    EXPECT_EQ(c.sameDay, Played() == DailyCode(firstDay));
    // The same day's puzzle comes back as it was left; a new day's is dealt afresh.
    EXPECT_EQ(c.sameDay, GamePreferences::Serialize(board().Tiles) == dealt);
    EXPECT_EQ(store.GetString("dailyDay").value_or(""), GeneratedModes::IsoDate(secondDay));
}

// The second -1 belongs to 1969-12-31 and 0 to 1970-01-01. A date worked out by rounding toward
// zero would put both on day 0, and that case would fail. The first two cases use the two ends of
// one day, 86399 seconds apart.
INSTANTIATE_TEST_SUITE_P(
    Clock, DailyClockTest,
    ::testing::Values(ClockCase{"LastSecondThenMidnight", Midnight(ChristmasEve) + Day - 1,
                                Midnight(ChristmasEve) + Day, false},
                      ClockCase{"MidnightThenLastSecond", Midnight(ChristmasEve),
                                Midnight(ChristmasEve) + Day - 1, true},
                      ClockCase{"BeforeNineteenSeventy", -1, 0, false},
                      ClockCase{"NewYear", Midnight({2024, 12, 31}) + 43200,
                                Midnight({2025, 1, 1}) + 1, false}),
    [](const auto& p) { return std::string(p.param.name); });

// Each Restart is a later run over the same store, so the streak can come only from the stored
// list of solved days.
TEST_F(GeneratedModesTest, TheStreakSurvivesRestartsAndBreaksOnAMissedDay) {
    const std::int64_t noon = Midnight(ChristmasEve) + Day / 2;
    StartAt(noon);
    EXPECT_EQ(game->Modes().DailyStreak(), 0);
    game->Modes().OpenDaily(game->Flow());
    SolvePlayed();
    EXPECT_EQ(game->Modes().DailyStreak(), 1);
    EXPECT_EQ(store.GetString("dailySolved").value_or(""), "2024-12-24");

    // The next day the streak stands until today's puzzle is solved too.
    Restart(noon + Day);
    // The daily puzzle was open when the last run ended, so the start goes back to it, now with
    // the puzzle of the 25th.
    EXPECT_EQ(game->Mode(), PlayMode::Daily);
    EXPECT_EQ(Played(), DailyCode({2024, 12, 25})) << "a new day's puzzle at start-up";
    EXPECT_FALSE(game->IsLevelSolved());
    // Yesterday's solve still counts while today's puzzle is open, so the streak is 1 and not 0.
    EXPECT_EQ(game->Modes().DailyStreak(), 1);
    SolvePlayed();
    EXPECT_EQ(game->Modes().DailyStreak(), 2);

    Restart(noon + Day + 3600);
    EXPECT_EQ(game->Modes().DailyStreak(), 2);
    EXPECT_TRUE(game->IsLevelSolved()) << "today's solved board comes back solved";
    // A restored win locks without animation, as on the ring.
    EXPECT_EQ(view.calls.back(), "Lock(false)");

    // A day without a solve ends it.
    Restart(noon + 3 * Day);
    EXPECT_EQ(game->Modes().DailyStreak(), 0);
    // A broken streak leaves the list of solved days as it was.
    EXPECT_EQ(store.GetString("dailySolved").value_or(""), "2024-12-24,2024-12-25");
    EXPECT_TRUE(null.log.Errors().empty());
}

TEST_F(GeneratedModesTest, ADailyIsPlayedFromItsFirstMoveOnItsDayOnce) {
    const std::int64_t noon = Midnight({2027, 1, 10}) + Day / 2;
    // Reads the stored counter at each call, so the value holds across the restarts below.
    const auto played = [this] { return store.GetInt("dailiesPlayed", 0); };
    StartAt(noon);
    game->Modes().OpenDaily(game->Flow());
    EXPECT_EQ(played(), 0) << "opening the puzzle is no play";
    TurnATile();
    EXPECT_EQ(played(), 1);
    // The day is stored next to the counter; that is how a later run on the same day can tell that
    // the play was counted.
    EXPECT_EQ(store.GetString("dailyPlayedDay").value_or(""), "2027-01-10");
    // Nothing more that day counts again: moves, an undo and a redo, a restart, another run.
    TurnATile();
    game->Flow().Undo();
    game->Flow().Redo();
    game->Flow().Restart();
    TurnATile();
    // An hour later is still the 10th, so the new run must not count a second play.
    Restart(noon + 3600);
    game->Modes().OpenDaily(game->Flow());
    TurnATile();
    EXPECT_EQ(played(), 1);
    // An endless level and an earlier day's puzzle from the calendar are no daily on its day.
    game->Modes().OpenEndless(game->Flow());
    TurnATile();
    // The puzzle of the 5th is opened on the 10th, so its moves are not a play on its own day.
    ASSERT_TRUE(game->Modes().OpenDay(game->Flow(), {2027, 1, 5}));
    TurnATile();
    EXPECT_EQ(played(), 1);
    // The next day's first move counts it.
    Restart(noon + Day);
    game->Modes().OpenDaily(game->Flow());
    // Opening the puzzle of the 11th leaves the counter at 1; it is the move below that makes it
    // 2.
    EXPECT_EQ(played(), 1);
    TurnATile();
    EXPECT_EQ(played(), 2);
    EXPECT_TRUE(null.log.Errors().empty());
}

// ---- what the ring keeps ----

TEST_F(GeneratedModesTest, TheRingsKeysWaitUntouchedAndItsLevelComesBackAsLeft) {
    store.SetInt(GamePreferences::CurrentLevelKey, 3);
    store.SetInt(GamePreferences::LastUnlockedLevelKey, 5);
    store.SetString(GamePreferences::SolvedLevelsKey, "11110");
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartAt(Midnight(ChristmasEve));
    // One move gives the ring a history and a changed board, so there is something to lose. The
    // snapshot below has to come after it.
    board().RotateRight(*board().Tiles[1][1]);
    const Stored before = RingKeys(store);
    const std::string left = GamePreferences::Serialize(board().Tiles);
    const std::size_t events = analytics.entries.size();
    int levelChanges = 0;
    // Added after start-up, so it hears just what follows. The level passed along is the ring's 3
    // even while a generated level is played.
    game->OnLevelChange.Add([&](int level) {
        ++levelChanges;
        EXPECT_EQ(level, 3);
    });

    // A whole daily puzzle: moves, a win, an undo and a redo, a restart.
    game->Modes().OpenDaily(game->Flow());
    // A swap, so that both kinds of move are made away from the ring.
    board().Swap(*board().Tiles[0][0], *board().Tiles[2][2]);
    SolvePlayed();
    game->Flow().Undo();
    game->Flow().Redo();
    game->Flow().Restart();
    game->Modes().OpenEndless(game->Flow());
    TurnATile();
    // Covers the level, count, last unlocked level, tiles, history and solved levels at once:
    // nothing done in the daily or endless level may reach them.
    EXPECT_EQ(RingKeys(store), before);
    EXPECT_EQ(analytics.entries.size(), events) << "the level events are the ring's alone";
    EXPECT_EQ(game->GetCurrentLevel(), 3);

    game->Flow().ReturnToRing();
    EXPECT_EQ(game->Mode(), PlayMode::Levels);
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), left);
    EXPECT_TRUE(game->Flow().CanUndo()) << "the ring's history comes back with its board";
    game->Flow().Undo();
    // Undo leads back to the arrangement stored before the ring's own move, which shows that the
    // history is the ring's and not one of a generated level.
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), PlainTiles);
    // One for each change of what is played: to the daily puzzle, to endless and back to the ring.
    // Undo, redo and restart add none.
    EXPECT_EQ(levelChanges, 3);
    EXPECT_EQ(store.GetString("mode").value_or(""), "levels");
    EXPECT_TRUE(null.log.Errors().empty());
}

// A move is made in each way of playing before leaving it, so a board that comes back as dealt, or
// as the other way left it, is told apart.
TEST_F(GeneratedModesTest, EachWayKeepsItsOwnBoardAndAStartResumesTheStoredOne) {
    StartAt(Midnight(ChristmasEve));
    game->Modes().OpenDaily(game->Flow());
    TurnATile();
    const std::string daily = GamePreferences::Serialize(board().Tiles);
    game->Modes().OpenEndless(game->Flow());
    TurnATile();
    const std::string endless = GamePreferences::Serialize(board().Tiles);
    game->Modes().OpenDaily(game->Flow());
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), daily);
    EXPECT_TRUE(game->Flow().CanUndo());

    // Opened last, so endless is the way the restart must resume.
    game->Modes().OpenEndless(game->Flow());
    Restart(Midnight(ChristmasEve) + 60);
    EXPECT_EQ(game->Mode(), PlayMode::Endless);
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), endless);
    EXPECT_TRUE(game->Flow().CanUndo());
    EXPECT_TRUE(null.log.Errors().empty());
}

// ---- endless ----

TEST_F(GeneratedModesTest, AnEndlessRunGoesOnPastSolvedLevelsEasyMediumHardInTurn) {
    StartAt(Midnight(ChristmasEve));
    game->Modes().OpenEndless(game->Flow());
    EXPECT_EQ(game->LevelLabel(), "Endless 1");
    // The refused call must also leave the run alone: the loop below still finds level 1 on the
    // board.
    EXPECT_FALSE(game->Modes().NextEndless(game->Flow())) << "not before the level is solved";
    // The number in the run is the seed itself, and the tier goes round in threes, so number 4 is
    // Easy again.
    for (const auto& [number, tier] : {std::pair{1, Difficulty::Easy},
                                       {2, Difficulty::Medium},
                                       {3, Difficulty::Hard},
                                       {4, Difficulty::Easy}}) {
        EXPECT_EQ(Played(), ShareCode::Encode(static_cast<std::uint64_t>(number), tier));
        EXPECT_EQ(game->ColorLevel(), GeneratedModes::ColorLevel(tier));
        SolvePlayed();
        EXPECT_TRUE(game->Modes().NextEndless(game->Flow()));
    }
    // Four levels were solved and passed, which brings the run to number 5. The restart below must
    // read that number from the store.
    EXPECT_EQ(game->LevelLabel(), "Endless 5");
    EXPECT_EQ(store.GetInt("endless", 0), 5);
    Restart(Midnight(ChristmasEve) + 60);
    EXPECT_EQ(game->LevelLabel(), "Endless 5");
}

// The levels made ahead come a slice at a time, each slice a call, and are the very levels a
// whole generation makes.
TEST_F(GeneratedModesTest, TheLevelsAheadAreMadeInSlicesAndAreTheLevelsOfTheirSeeds) {
    StartAt(Midnight(ChristmasEve));
    game->Modes().OpenEndless(game->Flow());
    // A clock made for the test: each reading moves it on by 0.001 while a slice may take 0.0005,
    // so the time is up by the next reading and Bake has to stop early. The loop ends when Bake
    // returns false.
    double clock = 0.0;
    const auto now = [&clock] { return clock += 0.001; };
    int calls = 0;
    while (game->Modes().Bake(now, 0.0005))
        ++calls;
    // More than three calls show that the work really was divided and not done in one go.
    EXPECT_GT(calls, 3);
    SolvePlayed();
    game->Modes().NextEndless(game->Flow());
    // Number 2 of the run is seed 2 at Medium. It is generated here in one piece as the reference;
    // constraints and solution records must both match.
    const GeneratedLevel whole = LevelGenerator::Generate(2, Difficulty::Medium);
    EXPECT_EQ(ConstraintText::Format(game->PlayedLevel()->Constraints),
              ConstraintText::Format(whole.Constraints));
    EXPECT_EQ(game->PlayedLevel()->SolutionRecords, whole.SolutionRecords);
}

// ---- share codes ----

struct CodeCase {
    // `typed` is what a player enters; `seed` and `tier` are what it must be read as. `name` ends
    // up in the test's name.
    const char* name;
    const char* typed;
    std::uint64_t seed;
    Difficulty tier;
};

void PrintTo(const CodeCase& c, std::ostream* out) {
    *out << c.name;
}

class SharedCodeTest : public GeneratedModesTest, public ::testing::WithParamInterface<CodeCase> {};

// The expected level is generated directly from seed and tier, so the code is checked against the
// generator and not against the game's own reading of it.
TEST_P(SharedCodeTest, ACodeReproducesItsLevelAndSurvivesARestart) {
    const CodeCase& c = GetParam();
    StartAt(Midnight(ChristmasEve));
    const CodeOpening opening = game->Modes().OpenCode(game->Flow(), c.typed);
    ASSERT_TRUE(opening.opened) << opening.reason;
    EXPECT_EQ(game->Mode(), PlayMode::Shared);
    const GeneratedLevel expected = LevelGenerator::Generate(c.seed, c.tier);
    EXPECT_EQ(ConstraintText::Format(game->GetCurrentConstraints()),
              ConstraintText::Format(expected.Constraints));
    EXPECT_EQ(game->PlayedLevel()->SolutionRecords, expected.SolutionRecords);
    EXPECT_EQ(game->LevelCode(), ShareCode::Encode(c.seed, c.tier));
    TurnATile();
    const std::string left = GamePreferences::Serialize(board().Tiles);

    // A day later on purpose: a shared level does not depend on the date.
    Restart(Midnight(ChristmasEve) + Day);
    EXPECT_EQ(game->LevelCode(), ShareCode::Encode(c.seed, c.tier));
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), left);
    // The same code typed again resumes the board; another deals its own.
    game->Modes().OpenCode(game->Flow(), c.typed);
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), left);
}

// Small letters, a dash, surrounding blanks and a line end are all accepted: "2mz8-a" and "
// 2MZ8A\r\n" both give seed 1000 at Medium. Seeds 0 and UINT64_MAX are the two ends of the 64-bit
// range.
INSTANTIATE_TEST_SUITE_P(
    Codes, SharedCodeTest,
    ::testing::Values(CodeCase{"SeedZero", "2E08", 0, Difficulty::Easy},
                      CodeCase{"TypedLoosely", "2mz8-a", 1000, Difficulty::Medium},
                      CodeCase{"PastedWithALineEnd", " 2MZ8A\r\n", 1000, Difficulty::Medium},
                      CodeCase{"LargestSeed", "2HFZZZZZZZZZZZZR", UINT64_MAX, Difficulty::Hard}),
    [](const auto& p) { return std::string(p.param.name); });

// All the wrong codes are tried in one scene, so the checks after the loop cover what they do
// together. "2E0X" differs from the valid "2E08" in its last character alone, and "2E08!" adds a
// sign to it.
TEST_F(GeneratedModesTest, AWrongCodeSaysWhyAndChangesNothing) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartAt(Midnight(ChristmasEve));
    // Kept as optionals, so a key that was missing before must still be missing afterwards.
    const std::map<std::string, std::optional<std::string>> before = {
        {"tiles", store.GetString("tiles")}, {"mode", store.GetString("mode")}};
    for (const char* wrong : {"2E0X", "", "Q12", "2E08!", "E0G"}) {
        const CodeOpening opening = game->Modes().OpenCode(game->Flow(), wrong);
        EXPECT_FALSE(opening.opened) << wrong;
        EXPECT_FALSE(opening.reason.empty()) << wrong;
    }
    EXPECT_EQ(game->Mode(), PlayMode::Levels);
    EXPECT_EQ(store.GetString("tiles"), before.at("tiles"));
    EXPECT_EQ(store.GetString("mode"), before.at("mode"));
}

TEST_F(GeneratedModesTest, TodaysCodeOpensTheDailyPuzzleAndTheRunsCodeTheRun) {
    // The code of today's puzzle given at the start must count as the daily one and not as a
    // shared level; the solve below is therefore entered in the solved days.
    StartAt(Midnight(ChristmasEve) + 10, DailyCode(ChristmasEve));
    EXPECT_EQ(game->Mode(), PlayMode::Daily);
    SolvePlayed();
    EXPECT_EQ(store.GetString("dailySolved").value_or(""), "2024-12-24");

    // A fresh run stands at number 1, which is seed 1 at Easy, so this code is the run's own
    // level. Seed 2 at Easy is not: number 2 of the run is Medium, so it opens as a shared level.
    EXPECT_EQ(game->Modes().OpenCode(game->Flow(), ShareCode::Encode(1, Difficulty::Easy)).mode,
              PlayMode::Endless);
    EXPECT_EQ(game->Modes().OpenCode(game->Flow(), ShareCode::Encode(2, Difficulty::Easy)).mode,
              PlayMode::Shared);
    EXPECT_EQ(game->Modes().OpenCode(game->Flow(), DailyCode({2024, 12, 23})).mode,
              PlayMode::Shared)
        << "yesterday's puzzle is a shared level today";
}

// A bad start code must not keep the player from the stored game: it leaves a problem text and one
// error line naming the code, and the ring's board comes up as stored.
TEST_F(GeneratedModesTest, AStartCodeThatOpensNothingIsSaidAndTheStoredGameGoesOn) {
    StoreTiles(*GamePreferences::Deserialize(PlainTiles));
    StartAt(Midnight(ChristmasEve), "2E0X");
    EXPECT_EQ(game->Mode(), PlayMode::Levels);
    EXPECT_FALSE(game->Modes().StartCodeProblem().empty());
    ASSERT_EQ(null.log.Errors().size(), 1u);
    EXPECT_NE(null.log.Errors()[0].find("2E0X"), std::string::npos) << null.log.Errors()[0];
    EXPECT_EQ(GamePreferences::Serialize(board().Tiles), PlainTiles);
}

// ---- damaged values ----

// A stored value of a kind the game never writes, by its JSON text.
struct Other {
    // Written through SetOther, which puts a value in the store that is neither a number nor a
    // text the game would have saved.
    const char* json;
};

// One damaged store, what the log must say about it and the way of playing that must come up.
struct DamageCase {
    const char* name;
    std::vector<std::pair<std::string, std::variant<int, std::string, Other>>> stored;
    const char* said;  // a part of the one error line
    PlayMode played;   // what the start plays
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedModeTest : public GeneratedModesTest,
                        public ::testing::WithParamInterface<DamageCase> {};

// Starts twice over the same store. The first start must report the damage in exactly one line;
// the second must be silent, which shows that the bad value was removed or replaced and not just
// skipped.
TEST_P(DamagedModeTest, IsDroppedWithOneLineAndNotFoundAgain) {
    const DamageCase& c = GetParam();
    // Each value is written with the setter of its own kind, since the kind is part of the damage
    // in cases such as a mode stored as a number.
    for (const auto& [key, value] : c.stored) {
        if (std::holds_alternative<int>(value))
            store.SetInt(key, std::get<int>(value));
        else if (std::holds_alternative<Other>(value))
            store.SetOther(key, std::get<Other>(value).json);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    StartAt(Midnight(ChristmasEve));
    const std::vector<std::string> errors = null.log.Errors();
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
    EXPECT_EQ(game->Mode(), c.played);

    // The log outlives the scene, so the first start's line has to go before the second start is
    // judged.
    null.log.Clear();
    Restart(Midnight(ChristmasEve) + 60);
    EXPECT_TRUE(null.log.Errors().empty()) << null.log.Errors()[0];
    EXPECT_EQ(game->Mode(), c.played);
}

// An unreadable mode or shared code sends the start back to the ring, while damage to the day,
// number, count or board of a known mode keeps that mode. Cases that store no mode show that a bad
// value is found even when its way is not played. In EndlessBoardOfAnotherLevel the run stands at
// number 5, so its level has seed 5, but the board was kept for 2E08, which is seed 0.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedModeTest,
    ::testing::Values(
        DamageCase{"UnknownMode", {{"mode", std::string("puzzles")}}, "puzzles", PlayMode::Levels},
        DamageCase{"ModeAsANumber", {{"mode", 2}}, "way to play", PlayMode::Levels},
        DamageCase{"DayThatIsNoDate",
                   {{"mode", std::string("daily")},
                    {"dailyDay", std::string("2024-02-30")},
                    {"dailyTiles", std::string(PlainTiles)}},
                   "2024-02-30",
                   PlayMode::Daily},
        DamageCase{"DailyBoardOfAnEarlierVersion",
                   {{"mode", std::string("daily")},
                    {"dailyDay", std::string("2024-12-24")},
                    {"dailyTiles", std::string(PlainTiles)}},
                   "stored board of the daily level was kept for a level of an earlier version",
                   PlayMode::Daily},
        DamageCase{"EndlessBoardOfAnotherLevel",
                   {{"mode", std::string("endless")},
                    {"endless", 5},
                    {"endlessTiles", std::string(PlainTiles)},
                    {"endlessBoardCode", std::string("2E08")}},
                   "kept for the level 2E08, not for",
                   PlayMode::Endless},
        DamageCase{"UnreadableSolvedDays",
                   {{"dailySolved", std::string("2024-12-01,yesterday,2024-12-02")}},
                   "\"yesterday\"",
                   PlayMode::Levels},
        DamageCase{"UnreadableLateSolvedDays",
                   {{"dailyLateSolved", std::string("2024-12-01,tomorrow")}},
                   "daily puzzles solved late: \"tomorrow\"",
                   PlayMode::Levels},
        DamageCase{"LateSolvedDaysANumber",
                   {{"dailyLateSolved", 20241201}},
                   "daily puzzles solved late: the number 20241201",
                   PlayMode::Levels},
        DamageCase{"EndlessBelowOne",
                   {{"mode", std::string("endless")}, {"endless", 0}},
                   "endless level number",
                   PlayMode::Endless},
        DamageCase{"EndlessAsText",
                   {{"endless", std::string("seven")}},
                   "endless level number",
                   PlayMode::Levels},
        DamageCase{"SharedCodeMistyped",
                   {{"mode", std::string("shared")}, {"shared", std::string("2E0X")}},
                   "2E0X",
                   PlayMode::Levels},
        DamageCase{"SharedCodeOfAnEarlierGeneration",
                   {{"mode", std::string("shared")}, {"shared", std::string("MZ8M")}},
                   "(\"MZ8M\") was dropped: The level code comes from an earlier version",
                   PlayMode::Levels},
        // Values of kinds the game never writes, from a file edited by hand or another version.
        DamageCase{"EndlessAFraction",
                   {{"mode", std::string("endless")}, {"endless", Other{"5.5"}}},
                   "endless level number (a value of another kind)",
                   PlayMode::Endless},
        DamageCase{"ModeAList", {{"mode", Other{"[1]"}}}, "way to play", PlayMode::Levels},
        DamageCase{
            "SolvedDaysNull", {{"dailySolved", Other{"null"}}}, "solved daily", PlayMode::Levels},
        DamageCase{"DayTrue",
                   {{"mode", std::string("daily")}, {"dailyDay", Other{"true"}}},
                   "day of the daily puzzle",
                   PlayMode::Daily},
        DamageCase{
            "SharedCodeAnObject", {{"shared", Other{"{}"}}}, "shared level code", PlayMode::Levels},
        DamageCase{"BoardANumber",
                   {{"endlessTiles", 12}},
                   "\"endlessTiles\" (the number 12)",
                   PlayMode::Levels},
        DamageCase{
            "HistoryAList", {{"dailyHistory", Other{"[]"}}}, "\"dailyHistory\"", PlayMode::Levels},
        DamageCase{"CountNegative",
                   {{"mode", std::string("endless")}, {"endlessBoardChanges", -4}},
                   "\"endlessBoardChanges\" (the number -4) is not a whole number from 0 on",
                   PlayMode::Endless},
        DamageCase{"CountAText",
                   {{"sharedBoardChanges", std::string("7")}},
                   "\"sharedBoardChanges\"",
                   PlayMode::Levels}),
    [](const auto& p) { return std::string(p.param.name); });

// Each list holds one unreadable word and one day twice. Both are cleaned away, and the readable
// days are written back once each.
TEST_F(GeneratedModesTest, UnreadableSolvedDaysGoAndTheReadableOnesStay) {
    store.SetString("dailySolved", "2024-12-23,yesterday,2024-12-24,2024-12-23");
    store.SetString("dailyLateSolved", "2024-12-20,2024-12-22,someday,2024-12-20");
    StartAt(Midnight(ChristmasEve) + 5);
    EXPECT_EQ(store.GetString("dailySolved").value_or(""), "2024-12-23,2024-12-24");
    EXPECT_EQ(store.GetString("dailyLateSolved").value_or(""), "2024-12-20,2024-12-22");
    // The 23rd and the 24th, which is today, make 2. Had the late 22nd counted, it would be 3.
    EXPECT_EQ(game->Modes().DailyStreak(), 2) << "days solved late are no part of it";
    // DaySolvedEver takes late solves into account, DailySolved does not. The 21st is in neither
    // list.
    EXPECT_TRUE(game->Modes().DaySolvedEver({2024, 12, 22}));
    EXPECT_FALSE(game->Modes().DailySolved({2024, 12, 22}));
    EXPECT_FALSE(game->Modes().DaySolvedEver({2024, 12, 21}));
}

// The list of solved days is bounded where it is written: past the bound the oldest go, with
// one line a run, and the streak up to today is kept whole.
TEST_F(GeneratedModesTest, SolvedDaysPastTheBoundKeepTheLatestWithOneLine) {
    const std::int64_t yesterday = DailyPuzzle::DayNumber(ChristmasEve) - 1;
    // Ten days more than may be kept, so the start has to drop the ten oldest.
    const std::size_t stored = GeneratedModes::MaxSolvedDays + 10;
    std::string days;
    // Writes the days without a gap, oldest first: k = stored gives the earliest day and k = 1
    // gives yesterday, the 23rd. Today is left out, to be solved further down.
    for (std::size_t k = stored; k > 0; --k) {
        if (!days.empty())
            days += ',';
        days += GeneratedModes::IsoDate(
            DailyPuzzle::DateOfDay(yesterday + 1 - static_cast<std::int64_t>(k)));
    }
    store.SetString("dailySolved", days);
    StartAt(Midnight(ChristmasEve) + 5);
    const std::vector<std::string> lines = null.log.Errors();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_NE(lines[0].find(std::to_string(GeneratedModes::MaxSolvedDays)), std::string::npos);
    const std::string kept = store.GetString("dailySolved").value_or("");
    // What is kept must be the tail of the list as written, so the latest days stay and their
    // order does not change.
    EXPECT_TRUE(days.ends_with(kept));
    // Days are separated by commas, so there is one day more than there are commas.
    EXPECT_EQ(std::count(kept.begin(), kept.end(), ',') + 1,
              static_cast<std::ptrdiff_t>(GeneratedModes::MaxSolvedDays));

    // Today's solve pushes out one more day, without a second line.
    game->Modes().OpenDaily(game->Flow());
    SolvePlayed();
    EXPECT_EQ(null.log.Errors().size(), 1U);
    const std::string after = store.GetString("dailySolved").value_or("");
    EXPECT_TRUE(after.ends_with(",2024-12-23,2024-12-24"));
    // A date in this form always takes ten characters, so equal length means equal number: one day
    // came in and one went out.
    EXPECT_EQ(after.size(), kept.size());
    // The kept days follow one another up to today, so the streak is as long as the bound.
    EXPECT_EQ(game->Modes().DailyStreak(), static_cast<int>(GeneratedModes::MaxSolvedDays));
}

// ---- the hint ----

TEST_F(GeneratedModesTest, TheHintOfAGeneratedLevelMarksItsNearestRecord) {
    StartAt(Midnight(ChristmasEve));
    ASSERT_TRUE(game->Modes().OpenCode(game->Flow(), "2MZ8A").opened);
    const GeneratedLevel& level = *game->PlayedLevel();
    // With a single solution the first and last record would be the same, and the test would prove
    // nothing about the nearest.
    ASSERT_GT(level.Grade.SolutionCount, 1u);
    const std::size_t last = level.Grade.SolutionCount - 1;
    Tile& short1 = ArrangeOneTurnShort(board(), Record(level, last));
    short1.RotateLeft();
    board().RotateRight(short1);  // one turn short of the last record, through a board change
    ASSERT_TRUE(IsActive(*hintButton));
    Click(*hintButton);
    ASSERT_TRUE(view.lastHint);
    // The marked arrangement differs from the board by 1, which is the one turn still missing from
    // the last record.
    EXPECT_EQ(SolutionsManager::Difference(*view.lastHint, board().Tiles), 1.0f);
    EXPECT_TRUE(null.log.Errors().empty());

    // Back on the ring the hint reads the level's resource again.
    game->Flow().ReturnToRing();
    // The store was empty, so the ring stands at its first level. Bringing the board one turn
    // short, again through a heard move, makes that level's own solution the one to mark.
    Tile& shortTile = ArrangeOneTurnShort(board(), StoredSolutions(0).front());
    shortTile.RotateLeft();
    board().RotateRight(shortTile);
    Click(*hintButton);
    // A hint left over from the generated level would still be in lastHint, so the comparison is
    // with the ring level's stored solution itself.
    EXPECT_TRUE(SameArrangement(*view.lastHint, StoredSolutions(0).front()));
}

}  // namespace
}  // namespace nt::test
