// The mid-end on its own: a memory store, a journal for a host, no scene and no global store.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"
#include "game/GeneratedSlot.h"
#include "game/LevelFlow.h"
#include "generate/Minimizer.h"
#include "levels/Level.h"
#include "tests/game/BoardTools.h"
#include "tests/game/LevelCases.h"
#include "tests/support/RecordingLevelFlowHost.h"

namespace nt::test {
namespace {

using Journal = std::vector<std::string>;

// Drives a LevelFlow over a memory store and a recording host, then judges it by the host's
// journal of calls, the stored values and the board. A test writes its saved state first, because
// the flow picks that state up in StartFlow, and then plays a move or changes the level.
// StoreOneTurnShort prepares a win before the start, while ArrangeOneTurnShortOf works on the
// board of a running flow. The order of the journal lines is part of what is tested, so a host
// call added or moved in the flow shows up here.
class LevelFlowTest : public ::testing::Test {
  protected:
    // Shuffles draw from Board's random source, so a fixed seed makes a failing deal come back on
    // the next run.
    static constexpr std::uint32_t Seed = 20240501;

    // The random source belongs to Board as a whole and outlives a test; seeding here gives each
    // test the same sequence whatever ran before it.
    LevelFlowTest() { Board::SeedRandom(Seed); }

    // Every property of GamePreferences would fail without a static store: whatever the
    // flow reads or writes goes through the store it was given.
    void SetUp() override { ASSERT_EQ(GamePreferences::Store(), nullptr); }

    // A flow over the store as it stands now, past its start phase.
    void StartFlow(std::span<const ConstraintList> levels = Level::Levels()) {
        // The new flow is built before the old one is destroyed, and the old one is gone by the
        // time Start runs. A test may therefore call StartFlow repeatedly to play a restart over
        // the same store.
        flow = std::make_unique<LevelFlow>(store, host, levels);
        flow->Start();
    }
    // Only valid after StartFlow, since `flow` is null until then.
    Board& board() { return flow->GetBoard(); }

    // Stores `solution` with one tile a turn short; that tile's turn right then solves it.
    Move StoreOneTurnShort(const TileGrid& solution) {
        Cell cell;
        // OneTurnShort fills in the row and column of the tile it turned, so the move can be made
        // from `cell` only after this call.
        GamePreferences::WriteTiles(store, StoredKeys::Tiles,
                                    OneTurnShort(solution, cell.row, cell.column));
        return Move::RotateRight(cell);
    }
    // Rearranges the board, unseen, one turn short of `solution`; returns the solving turn.
    Move ArrangeOneTurnShortOf(const TileGrid& solution) {
        const Tile& tile = ArrangeOneTurnShort(board(), solution);
        Cell cell;
        // The cell is looked up after arranging, because the solving turn must name the place
        // where the tile lies now.
        board().FindPosition(tile, cell.row, cell.column);
        return Move::RotateRight(cell);
    }

    // Members are destroyed in reverse order, so the flow goes before the store and the host it
    // was given. Keep `flow` last.
    MemoryStore store;
    RecordingLevelFlowHost host;
    std::unique_ptr<LevelFlow> flow;
};

// ---- start-up ----

TEST_F(LevelFlowTest, ARestoredWinLocksAtOnceReportsNothingAndArmsNothing) {
    // No level is stored, so the flow starts at index 0, and the whole solution of that level
    // makes the restored board a solved one.
    GamePreferences::WriteTiles(store, StoredKeys::Tiles, StoredSolutions(0).front());
    StartFlow();
    // A win restored at the start locks with false, where a win just played locks with true; no
    // completion, unlocking or sound comes with it.
    EXPECT_EQ(host.journal, Journal{"Lock(false)"});
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), 0);

    // The advertisement is made ready only now, so the sole thing that can hold it back at this
    // level change is that the restored win armed none.
    host.levelWonAdReady = true;
    flow->NextLevel();
    EXPECT_EQ(host.Count("ShowLevelWonAd"), 0u);
}

// A saved arrangement the game could not have written deals a fresh board and says why in
// one line; nothing saved, or an empty text, is an ordinary first start and logs nothing.
struct SavedTilesCase {
    const char* name;
    const char* text;  // stored under "tiles"; null for nothing stored
    const char* why;   // a part of the one error line; null for no line
};

class LevelFlowSavedTilesTest : public LevelFlowTest,
                                public ::testing::WithParamInterface<SavedTilesCase> {};

TEST_P(LevelFlowSavedTilesTest, ADamagedArrangementIsDealtAfreshWithOneLineSayingWhy) {
    const SavedTilesCase& c = GetParam();
    if (c.text != nullptr)
        store.SetString(GamePreferences::TilesKey, c.text);
    StartFlow();
    // CheckTiles returns a value only for an arrangement it objects to, so an empty result means
    // that the board is playable, whether restored or dealt.
    EXPECT_FALSE(Board::CheckTiles(board().Tiles).has_value());
    if (c.why == nullptr) {
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(host.errors.empty()) << host.errors.front();
        return;
    }
    // An ASSERT, because the lines below read errors[0] and must not run without it.
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("saved tiles"), std::string::npos) << host.errors[0];
    EXPECT_NE(host.errors[0].find(c.why), std::string::npos) << host.errors[0];
}

// Each damaged text breaks a different rule. EightParts lacks the ninth part, NoComma has nine but
// its last, "40", has no comma to split at, TenTurns repeats one part nine times, and the last
// part of NoSuchType starts with 9.
INSTANTIATE_TEST_SUITE_P(
    Texts, LevelFlowSavedTilesTest,
    ::testing::Values(
        SavedTilesCase{"NothingSaved", nullptr, nullptr}, SavedTilesCase{"Empty", "", nullptr},
        SavedTilesCase{"EightParts", "0,0|0,0|0,0|1,0|1,0|2,0|2,0|3,0", "8 parts instead of 9"},
        SavedTilesCase{"NoComma", "0,0|0,0|0,0|1,0|1,0|2,0|2,0|3,0|40", "part 9"},
        SavedTilesCase{"TenTurns", "0,0|0,0|0,0|0,0|0,0|0,0|0,0|0,0|0,0", "not 3 turns"},
        SavedTilesCase{"NoSuchType", "0,0|0,0|0,0|1,0|1,0|2,0|2,0|3,0|9,0", "no such type"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LevelFlowTest, AStoredLevelOutsideTheRingStartsAtTheFirstAndTheStoreAgrees) {
    // The values lie just below the ring, just past its last index 47, and far outside it.
    for (const int stored : {-1, 48, 1000}) {
        SCOPED_TRACE(stored);
        WriteStored(store, StoredKeys::CurrentLevel, stored);
        StartFlow();
        EXPECT_EQ(flow->GetCurrentLevel(), 0);
        // The corrected level is written back too; otherwise the store and the flow would disagree
        // until the next level change.
        EXPECT_EQ(ReadStored(store, StoredKeys::CurrentLevel), 0);
    }
}

// A ring value the game could not have written is dropped with one line naming it, and the
// next start finds nothing to say.
struct RingDamageCase {
    const char* name;
    const char* key;
    std::variant<int, std::string, const char*> value;  // a const char* is JSON of another kind
    const char* said;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const RingDamageCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelFlowRingDamageTest : public LevelFlowTest,
                                public ::testing::WithParamInterface<RingDamageCase> {};

TEST_P(LevelFlowRingDamageTest, IsDroppedWithOneLineAndNotFoundAgain) {
    const RingDamageCase& c = GetParam();
    // The alternative held by the variant chooses the setter: get_if gives null for the wrong one,
    // so std::get in the last branch can only meet a const char*.
    if (const int* number = std::get_if<int>(&c.value))
        store.SetInt(c.key, *number);
    else if (const std::string* text = std::get_if<std::string>(&c.value))
        store.SetString(c.key, *text);
    else
        store.SetOther(c.key, std::get<const char*>(c.value));
    StartFlow();
    ASSERT_EQ(host.errors.size(), 1u) << testing::PrintToString(host.errors);
    EXPECT_NE(host.errors[0].find(c.said), std::string::npos) << host.errors[0];
    // This holds for every row: a damaged level falls back to 0, and the rows that damage another
    // key store no level at all.
    EXPECT_EQ(flow->GetCurrentLevel(), 0);
    EXPECT_GE(ReadStored(store, StoredKeys::BoardChanges), 0);

    // The second start runs over the same store with the error list emptied, so a line now would
    // mean that the damaged value had been left in place.
    flow.reset();
    host.errors.clear();
    StartFlow();
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
}

// Texts are wrapped in std::string on purpose: a bare literal would select the const char*
// alternative and be stored as JSON of another kind, as "2.5", "[1]" and "null" are.
INSTANTIATE_TEST_SUITE_P(
    Values, LevelFlowRingDamageTest,
    ::testing::Values(
        RingDamageCase{"LevelAText", "currentLevel", std::string("five"),
                       "level (\"five\") is none of the 48"},
        RingDamageCase{"LevelAFraction", "currentLevel", "2.5",
                       "level (a value of another kind) is none of the 48"},
        RingDamageCase{"LevelPastTheLast", "currentLevel", 48, "level (the number 48)"},
        RingDamageCase{"CountNegative", "boardChanges", -2,
                       "\"boardChanges\" (the number -2) is not a whole number from 0 on"},
        RingDamageCase{"CountAList", "boardChanges", "[1]", "\"boardChanges\" (a value of"},
        RingDamageCase{"TilesANumber", "tiles", 12, "\"tiles\" (the number 12) is no text"},
        RingDamageCase{"HistoryNull", "history", "null", "\"history\" (a value of another kind)"},
        RingDamageCase{"SolvedLevelsANumber", "solvedLevels", 3, "\"solvedLevels\""}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- the ring ----

class LevelFlowRingTest : public LevelFlowTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(LevelFlowRingTest, StoresTheLevelAndAZeroCountBeforeTellingAndShuffling) {
    const RingCase& c = GetParam();
    WriteStored(store, StoredKeys::CurrentLevel, c.from);
    // A count other than zero is stored so that the zero seen later can only come from the level
    // change.
    WriteStored(store, StoredKeys::BoardChanges, 9);
    StartFlow();
    Journal atLevelChange;
    // The callback runs inside the host call, so it sees the store at the moment the level is
    // announced. Reading it after the change would show the shuffle's count instead and prove
    // nothing about the order.
    host.onCall = [&](const std::string& line) {
        if (line.starts_with("level "))
            atLevelChange.push_back(
                line + " stored " + std::to_string(ReadStored(store, StoredKeys::CurrentLevel)) +
                " count " + std::to_string(ReadStored(store, StoredKeys::BoardChanges)));
    };

    c.next ? flow->NextLevel() : flow->PreviousLevel();

    EXPECT_EQ(flow->GetCurrentLevel(), c.to);
    const std::string to = std::to_string(c.to);
    // For the case 47, next, 0 this is the one line "level 0 stored 0 count 0".
    EXPECT_EQ(atLevelChange, Journal{"level " + to + " stored " + to + " count 0"});
    ASSERT_FALSE(host.journal.empty());
    EXPECT_EQ(host.journal.front(), "level " + to);
    // The shuffle must not leave the player a level whose wanted path is already laid.
    EXPECT_FALSE(WantedPathLaid(board(), c.to));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelFlowRingTest, RingCases);

TEST_F(LevelFlowTest, RunsARingOfLevelsItIsGiven) {
    std::vector<ConstraintList> ring(2);
    ring[0].push_back(std::make_unique<PathNotExists>(Animal::Fish, Animal::Cat));
    ring[1].push_back(std::make_unique<PathExists>(Animal::Dog, Animal::Rabbit));
    WriteStored(store, StoredKeys::CurrentLevel, 1);
    // Progress of 5 lies past a ring of two, so the flow must report the last index, 1, and count
    // every level as unlocked.
    WriteStored(store, StoredKeys::LastUnlockedLevel, 5);
    StartFlow(ring);
    EXPECT_EQ(flow->LevelCount(), 2);
    EXPECT_EQ(flow->LastUnlockedLevel(), 1);
    EXPECT_TRUE(flow->AllLevelsUnlocked());
    // Compares addresses: the flow hands out the very list it was given, so the ring must live as
    // long as the flow uses it.
    EXPECT_EQ(&flow->GetCurrentConstraints(), &ring[1]);

    // With two levels each step crosses or nears an end: from 1 next wraps to 0, and previous
    // wraps back to 1.
    flow->NextLevel();
    EXPECT_EQ(flow->GetCurrentLevel(), 0);
    flow->PreviousLevel();
    EXPECT_EQ(flow->GetCurrentLevel(), 1);

    WriteStored(store, StoredKeys::CurrentLevel, 2);  // inside the catalogue, past this ring
    StartFlow(ring);
    EXPECT_EQ(flow->GetCurrentLevel(), 0);
}

// ---- a winning change ----

class LevelFlowWinTest : public LevelFlowTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelFlowWinTest, ReportsUnlocksPlaysLocksAndSavesTheTilesLast) {
    const WinCase& c = GetParam();
    WriteStored(store, StoredKeys::CurrentLevel, c.level);
    WriteStored(store, StoredKeys::LastUnlockedLevel, c.lastUnlocked);
    WriteStored(store, StoredKeys::BoardChanges, 4);
    store.SetInt(GamePreferences::SoundOnKey, c.soundOn);
    const Move solving = StoreOneTurnShort(StoredSolutions(c.level).front());
    StartFlow();
    // The board must start unsolved and silent, so that everything in the journal below comes from
    // the one move.
    ASSERT_TRUE(host.journal.empty());
    // Starts as true so that the test also fails if Lock(true) never arrives and the callback
    // never sets it.
    bool savedBeforeTheLock = true;
    host.onCall = [&](const std::string& line) {
        // While the host is being locked, the store must still hold the arrangement from before
        // the move; the tiles are saved after that.
        if (line == "Lock(true)")
            savedBeforeTheLock = SameArrangement(
                *GamePreferences::ReadTiles(store, StoredKeys::Tiles), board().Tiles);
    };

    flow->Play(solving);

    // The report numbers levels from 1 and includes the winning move: index 0 with 4 stored
    // changes gives "complete 1 board_changes=5".
    Journal expected{"complete " + std::to_string(c.level + 1) + " board_changes=5"};
    if (c.Unlocks())
        expected.push_back("unlocked");
    // Only a stored 1 means sound on, so the case that stores 2 expects no win sound.
    if (c.soundOn == 1)
        expected.push_back("win sound");
    expected.push_back("Lock(true)");
    EXPECT_EQ(host.journal, expected);
    // A stored value past the end is left as it is: winning level 47 with 60 stored keeps 60.
    EXPECT_EQ(ReadStored(store, StoredKeys::LastUnlockedLevel), c.lastUnlockedAfter);
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), 5);
    EXPECT_FALSE(savedBeforeTheLock);
    EXPECT_TRUE(
        SameArrangement(*GamePreferences::ReadTiles(store, StoredKeys::Tiles), board().Tiles));

    // The win arms the advertisement, and the next level change shows it as its last step, after
    // the new level has been announced and shuffled.
    host.levelWonAdReady = true;
    flow->NextLevel();
    EXPECT_EQ(host.journal.back(), "ShowLevelWonAd");
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelFlowWinTest, WinCases, WinCaseName);

TEST_F(LevelFlowTest, TheLevelWonAdvertisementIsOfferedAtTheFirstChangeAfterTheWinOnly) {
    // In the second round the advertisement becomes ready only at the second level change. It must
    // still not show, because the offer lapses at the first change whether or not it could be
    // used.
    for (const bool readyAtFirstChange : {true, false}) {
        SCOPED_TRACE(readyAtFirstChange);
        // Assigning a fresh value clears the journal and the ready flag but keeps the same object,
        // which the flow of the previous round was given.
        host = RecordingLevelFlowHost{};
        WriteStored(store, StoredKeys::CurrentLevel, 0);
        const Move solving = StoreOneTurnShort(StoredSolutions(0).front());
        StartFlow();
        flow->Play(solving);
        host.levelWonAdReady = readyAtFirstChange;
        flow->NextLevel();
        host.levelWonAdReady = true;
        flow->PreviousLevel();
        EXPECT_EQ(host.Count("ShowLevelWonAd"), readyAtFirstChange ? 1u : 0u);
    }
}

// ---- counting ----

// A count that could count no higher stays at the highest: the next change would overflow
// (the release build stored a negative count).
constexpr int HighestCount = std::numeric_limits<int>::max();

TEST_F(LevelFlowTest, TheStartIsReportedByTheChangeThatFindsTheCountAtOne) {
    for (const int count : {0, 1, 2, HighestCount - 1, HighestCount}) {
        SCOPED_TRACE(count);
        host = RecordingLevelFlowHost{};
        // A known, unsolved arrangement is stored each round, so the swap below starts from the
        // same board and cannot win by chance.
        GamePreferences::WriteTiles(store, StoredKeys::Tiles,
                                    *GamePreferences::Deserialize(PlainTiles));
        WriteStored(store, StoredKeys::BoardChanges, count);
        StartFlow();
        flow->Play(Move::Swap({0, 0}, {2, 2}));
        ASSERT_FALSE(flow->IsLevelSolved());
        // The start is reported when the count is 1 before the change, that is, by the second
        // change. A count of 0 or 2 gives only "Unlock".
        EXPECT_EQ(host.journal, (count == 1 ? Journal{"start 1", "Unlock"} : Journal{"Unlock"}));
        // One below the highest still counts up to it; at the highest the count stays, as adding
        // one would overflow a signed int.
        EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges),
                  count == HighestCount ? count : count + 1);
    }
}

TEST_F(LevelFlowTest, AWinAtTheHighestCountReportsThatCount) {
    WriteStored(store, StoredKeys::CurrentLevel, 0);
    WriteStored(store, StoredKeys::BoardChanges, HighestCount);
    const Move solving = StoreOneTurnShort(StoredSolutions(0).front());
    host = RecordingLevelFlowHost{};
    StartFlow();
    flow->Play(solving);
    // Guards front() below, which is undefined on an empty journal.
    ASSERT_FALSE(host.journal.empty());
    EXPECT_EQ(host.journal.front(), "complete 1 board_changes=" + std::to_string(HighestCount));
}

class LevelFlowResetTest : public LevelFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelFlowResetTest, EveryShuffleIsACountedChangeAndTheSecondReportsTheStart) {
    // Level index 1 wants a path from the dog to the cat, which some shuffles lay.
    const int shuffles = GetParam();
    StartFlow();
    // Works on a copy of the grid, so the trial shuffles leave the real board alone. It must stand
    // directly before NextLevel, since any random draw in between would change how many shuffles
    // are taken.
    ASSERT_TRUE(SeedResetTaking(CopyGrid(board().Tiles), 1, shuffles));
    flow->NextLevel();
    ASSERT_EQ(ReadStored(store, StoredKeys::BoardChanges), shuffles);
    // The count is zeroed before shuffling, so the first shuffle brings it to 1 without a report.
    // A second one finds it at 1 and reports "start 2" before its "Unlock".
    Journal expected{"level 1", "Unlock"};
    if (shuffles == 2)
        expected.insert(expected.end(), {"start 2", "Unlock"});
    EXPECT_EQ(host.journal, expected);

    // The winning move counts the shuffles too, and reports the start if they did not.
    host.journal.clear();
    // Rearranging the board is not counted, only the turn is: after one shuffle the win reports 2
    // changes, after two it reports 3.
    flow->Play(ArrangeOneTurnShortOf(StoredSolutions(1).front()));
    expected = {"complete 2 board_changes=" + std::to_string(shuffles + 1), "win sound",
                "Lock(true)"};
    // After a single shuffle the winning move itself finds the count at 1, so the start is
    // reported ahead of the completion.
    if (shuffles == 1)
        expected.insert(expected.begin(), "start 2");
    EXPECT_EQ(host.journal, expected);
}

INSTANTIATE_TEST_SUITE_P(Shuffles, LevelFlowResetTest, ::testing::Values(1, 2),
                         ::testing::PrintToStringParamName());

// ---- the two levels whose constraints all forbid paths ----

class LevelFlowForbiddenPathsTest : public LevelFlowTest,
                                    public ::testing::WithParamInterface<int> {};

TEST_P(LevelFlowForbiddenPathsTest, ASolvingShuffleCompletesTheLevelDuringTheChange) {
    const int level = GetParam();
    // Checks the premise against the catalogue: if the level ever wanted a path, these tests would
    // no longer cover the case of a shuffle that solves.
    for (const auto& constraint : Level::Get(level))
        ASSERT_EQ(constraint->Type, ConstraintType::PathNotExists);
    const auto shuffle = FindSolvingShuffle(level);
    ASSERT_TRUE(shuffle.has_value());
    // The flow starts one level earlier, so that NextLevel arrives at the level under test. It is
    // stored as the last unlocked one, so the win has something to unlock.
    WriteStored(store, StoredKeys::CurrentLevel, level - 1);
    WriteStored(store, StoredKeys::LastUnlockedLevel, level);
    GamePreferences::WriteTiles(store, StoredKeys::Tiles, shuffle->tiles);
    StartFlow();
    ASSERT_FALSE(flow->IsLevelSolved());
    host.levelWonAdReady = true;

    // The found shuffle repeats only from the same tiles and the same seed. Seeding comes after
    // StartFlow, so nothing drawn during the start can shift the sequence.
    Board::SeedRandom(shuffle->seed);
    flow->NextLevel();

    const std::string number = std::to_string(level + 1);
    // The whole win happens inside NextLevel, so its advertisement follows in the same call.
    // "level" gives the index and "complete" the number: for 22 the lines are "level 22" and
    // "complete 23 board_changes=1".
    EXPECT_EQ(host.journal,
              (Journal{"level " + std::to_string(level), "complete " + number + " board_changes=1",
                       "unlocked", "win sound", "Lock(true)", "ShowLevelWonAd"}));
    EXPECT_EQ(ReadStored(store, StoredKeys::LastUnlockedLevel), level + 1);
}

// A generated level of the same rules is dealt again where that shuffle would solve it.
TEST_P(LevelFlowForbiddenPathsTest, AGeneratedLevelIsNeverDealtSolved) {
    const int level = GetParam();
    const auto shuffle = FindSolvingShuffle(level);
    ASSERT_TRUE(shuffle.has_value());
    GeneratedLevel generated;
    // A constraint list holds unique pointers and cannot be copied by assignment, so the generated
    // level gets its own copy and the catalogue stays whole.
    generated.Constraints = Minimizer::Copy(Level::Get(level));
    GeneratedSlot slot(store, "shared");
    slot.Hold(std::move(generated), 0);
    GamePreferences::WriteTiles(store, StoredKeys::Tiles, shuffle->tiles);
    StartFlow();

    Board::SeedRandom(shuffle->seed);
    flow->PlaySlot(slot, true);

    EXPECT_FALSE(flow->IsLevelSolved());
    EXPECT_EQ(host.Count("win sound"), 0u) << "the solving shuffle is no win";
    EXPECT_EQ(host.Count("Lock(true)"), 0u);
    // The slot keeps its own count of changes. The first deal, repeated from the found seed,
    // solves the level, so at least a second one must follow.
    EXPECT_GE(slot.BoardChanges(), 2) << "dealt more than once";
}

// Shown to the player as levels 23 and 27.
INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowForbiddenPathsTest, ::testing::Values(22, 26),
                         ::testing::PrintToStringParamName());

// ---- the record of moves ----

TEST_F(LevelFlowTest, RecordsMovesWhoeverMadeThemAndStartsAfreshAtALevelChange) {
    StartFlow();
    const std::string restored = GamePreferences::Serialize(board().Tiles);
    EXPECT_EQ(flow->Record().Start(), restored);

    flow->Play(Move::Swap({0, 0}, {1, 2}));
    // This swap goes past Play straight to the board and must be recorded all the same. The
    // expected move names cell {0, 1} first, although the call passes the tile at {2, 2} first.
    board().Swap(*board().Tiles[2][2], *board().Tiles[0][1]);  // as the board view does
    EXPECT_EQ(flow->Record().Moves(),
              (std::vector<Move>{Move::Swap({0, 0}, {1, 2}), Move::Swap({0, 1}, {2, 2})}));
    EXPECT_EQ(flow->Record().Start(), restored);

    flow->NextLevel();
    // The shuffles of a level change are not moves: the record is empty and begins at the board
    // they left.
    EXPECT_TRUE(flow->Record().Moves().empty());
    EXPECT_EQ(flow->Record().Start(), GamePreferences::Serialize(board().Tiles));
}

TEST_F(LevelFlowTest, ATurnLeftIsOneCountedChange) {
    GamePreferences::WriteTiles(store, StoredKeys::Tiles,
                                *GamePreferences::Deserialize(PlainTiles));
    StartFlow();
    // Three turns right would give the same picture; a count of 1 and a single "Unlock" show that
    // a turn left is not made of them.
    flow->Play(Move::RotateLeft({0, 1}));
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), 1);
    EXPECT_EQ(host.journal, Journal{"Unlock"});
    EXPECT_EQ(board().Tiles[0][1]->Rotation, TileRotation::Angle90);
    EXPECT_EQ(flow->Record().Moves(), std::vector<Move>{Move::RotateLeft({0, 1})});
}

}  // namespace
}  // namespace nt::test
