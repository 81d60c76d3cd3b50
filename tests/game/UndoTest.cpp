// Undo, redo and restart on the mid-end: sequences checked step by step against a plain list of
// arrangements, what a win and its undo do to the progress, the history kept across a new
// flow over the same store, and stored histories that must not be trusted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"
#include "game/LevelFlow.h"
#include "tests/game/BoardTools.h"
#include "tests/support/RecordingLevelFlowHost.h"

namespace nt::test {
namespace {

using Journal = std::vector<std::string>;

// The plain board in the history's compact form.
constexpr const char* PlainCode = "P0T0C0T1F0B0T2F1P1";

// Shared fixture: a test first puts what it needs into the store and then starts a flow, since the
// flow takes its starting state from there. Tests reach for StartFlow a second time to see what
// outlives a flow.
class UndoTest : public ::testing::Test {
  protected:
    // A fixed seed for each test's fixture, so that dealt boards do not depend on which tests ran
    // before.
    UndoTest() { Board::SeedRandom(20240501); }

    // A flow over the store as it stands, past its start phase.
    void StartFlow() {
        // The new flow is built while the old one still exists, and the assignment then destroys
        // the old one before Start runs. The store and the host carry over, so journal lines and
        // errors from the earlier flow stay until a test clears them.
        flow = std::make_unique<LevelFlow>(store, host);
        flow->Start();
    }
    // The tiles have to be in the store before the flow starts; setting them afterwards would
    // leave the flow on another board.
    void StartFlowOn(const std::string& tiles) {
        store.SetString(GamePreferences::TilesKey, tiles);
        StartFlow();
    }
    std::string BoardText() const { return GamePreferences::Serialize(flow->GetBoard().Tiles); }
    // Dereferences the result without a check, so the tiles key must exist by the time this is
    // called.
    std::string StoredTiles() const { return *store.GetString(GamePreferences::TilesKey); }
    std::string StoredHistory() const {
        // A missing key and an empty text both read as "", so tests using this cannot tell a
        // removed history from a blanked one.
        return store.GetString(GamePreferences::HistoryKey).value_or("");
    }

    // The flow is declared after the store and the host it works on, so it is destroyed before
    // them. Keep that order.
    MemoryStore store;
    RecordingLevelFlowHost host;
    std::unique_ptr<LevelFlow> flow;
};

// ---- sequences against a list of arrangements ----

// One thing the player does.
struct Action {
    enum class Kind { Play, Undo, Redo, Restart };
    Kind kind = Kind::Undo;
    // Read for Play alone; the other kinds leave it at its default value.
    Move move;

    static Action Play(Move played) { return {Kind::Play, played}; }
};
const Action Undo{Action::Kind::Undo, {}};
const Action Redo{Action::Kind::Redo, {}};
const Action Restart{Action::Kind::Restart, {}};

struct SequenceCase {
    const char* name;
    std::vector<Action> actions;
};

// GoogleTest finds this by argument lookup and prints the case's name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

// Cells are given as row, then column, with row 0 at the bottom. On the plain board this exchanges
// P0 and P1, two tiles of one kind in different rotations, so the swap still shows in the text.
const Action SwapCorners = Action::Play(Move::Swap({0, 0}, {2, 2}));
const Action SwapMiddle = Action::Play(Move::Swap({1, 0}, {1, 2}));
const Action TurnRight = Action::Play(Move::RotateRight({0, 1}));
const Action TurnLeft = Action::Play(Move::RotateLeft({2, 1}));
// The pass at the bottom left has two rotations: left and right are the same turn.
const Action TurnPass = Action::Play(Move::RotateLeft({0, 0}));

// WithParamInterface rather than TestWithParam, because UndoTest already brings in testing::Test
// and a second copy of that base would be ambiguous.
class UndoSequenceTest : public UndoTest, public ::testing::WithParamInterface<SequenceCase> {};

// After every action the board shows the arrangement the list says, undo and redo are offered
// exactly where the list has somewhere to go, the count grew by the board changes made, and
// the saved tiles and history read back to the same place. A new flow over the same store
// then takes every step back to the first arrangement.
TEST_P(UndoSequenceTest, FollowsTheListOfArrangementsAndSurvivesANewFlow) {
    StartFlowOn(PlainTiles);
    // The model: arrangements[0] is the start, and `at` is the index of the one on the board.
    // Everything before `at` can be undone, everything after it redone, and `at` stays below the
    // size throughout.
    std::vector<std::string> arrangements{BoardText()};
    std::size_t at = 0;
    int count = 0;
    for (std::size_t i = 0; i < GetParam().actions.size(); ++i) {
        const Action& action = GetParam().actions[i];
        SCOPED_TRACE("action " + std::to_string(i));
        const int historyChanges = host.historyChanges;
        // Whether the action should change anything. A play and a restart always do here; an undo
        // or redo at the end of the list does not.
        bool acts = true;
        switch (action.kind) {
            case Action::Kind::Play: {
                // The expected board is built from the list's own text and not from the flow's
                // board, so a mistake in the flow cannot leak into the expectation.
                Board expected(*GamePreferences::Deserialize(arrangements[at]));
                ApplyMove(expected, action.move);
                // Cuts off what could still be redone before adding the new arrangement. After two
                // moves and one undo there are three entries with `at` 1: the cut leaves two, the
                // push makes three again, and `at` becomes 2, the end of the list.
                arrangements.resize(at + 1);
                arrangements.push_back(GamePreferences::Serialize(expected.Tiles));
                ++at;
                ++count;
                flow->Play(action.move);
                break;
            }
            case Action::Kind::Undo:
                // The flow's Undo is called even with nothing to take back, to check that this
                // leaves board, count and host alone. The same condition keeps the unsigned `at`
                // from wrapping below zero.
                acts = at > 0;
                count += acts ? 1 : 0;
                at -= acts ? 1 : 0;
                flow->Undo();
                break;
            case Action::Kind::Redo:
                // Written as at + 1 < size and not with size - 1, the same form as the CanRedo
                // check below.
                acts = at + 1 < arrangements.size();
                count += acts ? 1 : 0;
                at += acts ? 1 : 0;
                flow->Redo();
                break;
            case Action::Kind::Restart: {
                // The dealt board is random, so the model cannot predict it. The stored count
                // before and after tells how many board changes the restart made.
                const int before = ReadStored(store, StoredKeys::BoardChanges);
                // Emptied so that the loop below looks at lines from this restart and not at those
                // from starting the flow.
                host.journal.clear();
                flow->Restart();
                // May be more than one, since the count takes in every board change of the
                // restart, while the history gets a single step for it.
                const int shuffles = ReadStored(store, StoredKeys::BoardChanges) - before;
                EXPECT_GE(shuffles, 1);
                EXPECT_FALSE(WantedPathLaid(flow->GetBoard(), 0));
                for (const std::string& line : host.journal)
                    EXPECT_FALSE(line.starts_with("level")) << "a restart is no level change";
                count += shuffles;
                arrangements.resize(at + 1);
                // Here the list learns the arrangement from the flow, so the board comparison
                // after the switch proves nothing for this action. The arrangement is put to the
                // test when a later undo or redo has to return to it.
                arrangements.push_back(BoardText());
                ++at;
                break;
            }
        }
        EXPECT_EQ(BoardText(), arrangements[at]);
        EXPECT_EQ(flow->CanUndo(), at > 0);
        EXPECT_EQ(flow->CanRedo(), at + 1 < arrangements.size());
        EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), count);
        EXPECT_EQ(StoredTiles(), BoardText());
        // Checks both directions: a change must tell the host, and an undo or redo without effect
        // must not.
        EXPECT_EQ(host.historyChanges > historyChanges, acts) << "the buttons were not told";
        // Parses the saved text against level 0 and the saved tiles, so after every action the two
        // stored values must agree with each other. The assertion guards the dereferences that
        // follow.
        const ParsedHistory saved = MoveHistory::FromText(StoredHistory(), 0, StoredTiles());
        ASSERT_TRUE(saved.history) << saved.problem << ": " << StoredHistory();
        EXPECT_EQ(saved.history->Position(), at);
        // A list of n arrangements is joined by n - 1 steps, counting those that are undone but
        // can still be redone.
        EXPECT_EQ(saved.history->Steps().size(), arrangements.size() - 1);
    }

    // From here on the flow knows the past through the store alone. The message below calls
    // front() on the errors, which is fine because GoogleTest evaluates it on failure, when the
    // list is not empty.
    StartFlow();
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_EQ(BoardText(), arrangements[at]);
    EXPECT_EQ(flow->CanRedo(), at + 1 < arrangements.size());
    while (at > 0) {
        ASSERT_TRUE(flow->CanUndo());
        flow->Undo();
        --at;
        EXPECT_EQ(BoardText(), arrangements[at]);
    }
    EXPECT_FALSE(flow->CanUndo());
}

// The names become part of the test names, so they must be unique and hold letters and digits
// only. Several sequences end with one undo or redo too many: RedoForwardAgain has seven actions
// but six board changes, as its third redo finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoSequenceTest,
    ::testing::Values(
        SequenceCase{"NothingToUndo", {Undo, Redo}},
        SequenceCase{"UndoBackToTheStart",
                     {SwapCorners, TurnRight, TurnLeft, Undo, Undo, Undo, Undo}},
        SequenceCase{"RedoForwardAgain", {SwapCorners, TurnRight, Undo, Undo, Redo, Redo, Redo}},
        SequenceCase{"ANewMoveDropsWhatCouldBeRedone", {SwapCorners, TurnRight, Undo, SwapMiddle}},
        SequenceCase{"TurnsOfATileWithTwoRotations", {TurnPass, TurnPass, Undo, Redo, Undo, Undo}},
        SequenceCase{"ARestartIsOneStep", {SwapCorners, Restart, Undo, Undo, Redo, Redo}},
        SequenceCase{"ARestartDropsWhatCouldBeRedone",
                     {SwapCorners, TurnRight, Undo, Restart, Redo}},
        SequenceCase{"MovesAfterAnUndoneRestart", {SwapCorners, Restart, Undo, TurnRight, Undo}},
        // After a restart any tile may stand anywhere, so only swaps follow one.
        SequenceCase{"RestartsInARow", {Restart, Restart, Undo, SwapMiddle, Restart, Undo, Undo}},
        SequenceCase{"UndoAndRedoInterleaved",
                     {SwapCorners, SwapMiddle, Undo, TurnRight, TurnLeft, Undo, Undo, Redo, Undo,
                      Undo, Redo, Redo, Redo, SwapCorners}}),
    [](const auto& p) { return std::string(p.param.name); });

// ---- undo and redo count, report and judge like any change ----

TEST_F(UndoTest, UndoingAWinFreesTheViewKeepsTheUnlockAndARedoWinsAgain) {
    // Filled in by OneTurnShort with the cell whose right turn completes the solution, so they
    // must not be read before that call.
    int row = 0, column = 0;
    store.SetString(GamePreferences::TilesKey, GamePreferences::Serialize(OneTurnShort(
                                                   StoredSolutions(0).front(), row, column)));
    StartFlow();
    flow->Play(Move::RotateRight({row, column}));
    ASSERT_TRUE(flow->IsLevelSolved());
    // Levels are stored from 0 while the journal counts from 1: winning level 0 unlocks level 1.
    ASSERT_EQ(ReadStored(store, StoredKeys::LastUnlockedLevel), 1);
    host.journal.clear();

    flow->Undo();
    EXPECT_FALSE(flow->IsLevelSolved());
    // The winning move was the first board change and this undo is the second, which is the one
    // that reports the start.
    EXPECT_EQ(host.journal, (Journal{"start 1", "Unlock"}));
    EXPECT_EQ(ReadStored(store, StoredKeys::LastUnlockedLevel), 1);
    EXPECT_EQ(flow->GetLevelState(0), LevelState::Solved);
    // An undo adds to the count instead of taking the move's change back: one for the move, one
    // for the undo.
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), 2);

    host.journal.clear();
    flow->Redo();
    // The third board change. No "unlocked" line comes this time, because the first win had
    // already unlocked the next level.
    EXPECT_EQ(host.journal, (Journal{"complete 1 board_changes=3", "win sound", "Lock(true)"}));
    EXPECT_EQ(ReadStored(store, StoredKeys::LastUnlockedLevel), 1);

    // Undone again, the level was still won: the next level change offers the advertisement.
    flow->Undo();
    host.levelWonAdReady = true;
    flow->NextLevel();
    EXPECT_EQ(host.Count("ShowLevelWonAd"), 1u);
}

TEST_F(UndoTest, AnUndoCanSolveTheLevel) {
    int row = 0, column = 0;
    // The full solution is stored as the board, so the flow starts on a level that is already
    // solved.
    const TileGrid solution = StoredSolutions(0).front();
    store.SetString(GamePreferences::TilesKey, GamePreferences::Serialize(solution));
    StartFlow();
    // A solved board read from the store locks the view with false and gives no completion, no
    // unlock and no sound; a win made by a change locks it with true.
    ASSERT_EQ(host.journal, Journal{"Lock(false)"});
    // A restored win can be turned away from and back to.
    OneTurnShort(solution, row, column);
    // OneTurnShort was called for the cell alone. Its board is completed by a right turn, so a
    // left turn there on the solution leads away from the win.
    flow->Play(Move::RotateLeft({row, column}));
    ASSERT_FALSE(flow->IsLevelSolved());
    host.journal.clear();
    flow->Undo();
    EXPECT_TRUE(flow->IsLevelSolved());
    // The undo is the second board change, so the start and the completion are reported together.
    // The "unlocked" line shows that the restored win had not unlocked anything by itself.
    EXPECT_EQ(host.journal, (Journal{"start 1", "complete 1 board_changes=2", "unlocked",
                                     "win sound", "Lock(true)"}));
}

TEST_F(UndoTest, ARestartKeepsCountingAndReportsTheStartOnlyByTheUsualRule) {
    StartFlowOn(PlainTiles);
    flow->Play(Move::Swap({0, 0}, {2, 2}));
    flow->Play(Move::Swap({1, 0}, {1, 2}));
    ASSERT_EQ(host.Count("start 1"), 1u);
    const int before = ReadStored(store, StoredKeys::BoardChanges);
    flow->Restart();
    // Greater and not exactly one more, since a restart may take several board changes.
    EXPECT_GT(ReadStored(store, StoredKeys::BoardChanges), before);
    EXPECT_EQ(host.Count("start 1"), 1u);
    EXPECT_EQ(ReadStored(store, StoredKeys::CurrentLevel), 0);

    // Its undo is one board change that brings the old arrangement back.
    const int afterRestart = ReadStored(store, StoredKeys::BoardChanges);
    int changes = 0;
    // Added after the restart, so it hears the undo alone.
    flow->GetBoard().OnBoardChange.Add([&changes] { ++changes; });
    flow->Undo();
    // One change even if the restart needed several: the undo goes straight back to the earlier
    // arrangement instead of retracing them.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), afterRestart + 1);
}

TEST_F(UndoTest, ALevelChangeClearsTheHistory) {
    StartFlowOn(PlainTiles);
    flow->Play(Move::Swap({0, 0}, {2, 2}));
    flow->Undo();
    // Leaves a step to redo on purpose, so that the history is not empty in either direction
    // before the loop.
    ASSERT_TRUE(flow->CanRedo());
    WriteStored(store, StoredKeys::LastUnlockedLevel, 5);
    // The unary plus turns each lambda into a plain function pointer. Without it the three
    // closures have different types and the braced list would not compile.
    for (const auto& change :
         {+[](LevelFlow& f) { f.NextLevel(); }, +[](LevelFlow& f) { f.PreviousLevel(); },
          +[](LevelFlow& f) { f.GoToLevel(4); }}) {
        // A swap fits whatever tiles the new level dealt. It gives the history something to lose,
        // so the checks after the change are not met by an already empty one.
        flow->Play(Move::Swap({0, 0}, {2, 2}));
        ASSERT_TRUE(flow->CanUndo());
        change(*flow);
        EXPECT_FALSE(flow->CanUndo());
        EXPECT_FALSE(flow->CanRedo());
        EXPECT_EQ(StoredHistory(), "");
    }
}

TEST_F(UndoTest, GoingToALevelIsOneLevelChangeWithTheAdvertisementRuleOfTheButtons) {
    int row = 0, column = 0;
    store.SetString(GamePreferences::TilesKey, GamePreferences::Serialize(OneTurnShort(
                                                   StoredSolutions(0).front(), row, column)));
    WriteStored(store, StoredKeys::LastUnlockedLevel, 9);
    // A count well above zero makes the reset visible: the winning turn brings it to 8, so a count
    // carried over the level change could not equal the changes heard afterwards.
    WriteStored(store, StoredKeys::BoardChanges, 7);
    StartFlow();
    flow->Play(Move::RotateRight({row, column}));
    host.journal.clear();
    host.levelWonAdReady = true;

    int changes = 0;
    // Added after the winning turn, so it counts just the board changes made in dealing the new
    // level.
    flow->GetBoard().OnBoardChange.Add([&changes] { ++changes; });
    flow->GoToLevel(8);

    EXPECT_EQ(flow->GetCurrentLevel(), 8);
    EXPECT_EQ(ReadStored(store, StoredKeys::CurrentLevel), 8);
    EXPECT_EQ(host.Count("level 8"), 1u);
    // The order matters too: the level is reported first, and the advertisement comes after
    // everything else.
    EXPECT_EQ(host.journal.front(), "level 8");
    EXPECT_EQ(host.journal.back(), "ShowLevelWonAd");
    EXPECT_FALSE(WantedPathLaid(flow->GetBoard(), 8));
    EXPECT_EQ(ReadStored(store, StoredKeys::BoardChanges), changes)
        << "the count starts again at the change";

    // Level 8 is left without a win, so this change brings no second advertisement.
    flow->GoToLevel(3);
    EXPECT_EQ(host.Count("ShowLevelWonAd"), 1u);
    // Past the last index, 47. The number is held at the end and not wrapped round, which would
    // give 60 - 48 = 12.
    flow->GoToLevel(60);
    EXPECT_EQ(flow->GetCurrentLevel(), 47) << "pulled into the ring";
}

// ---- the levels' states ----

const std::string AllSolved(48, '1');

// One stored progress and the state expected for one level. In solvedLevels the character at a
// level's index stands for that level, with '1' for solved.
struct StateCase {
    int lastUnlocked;
    const char* solvedLevels;  // null: no key
    int level;
    LevelState state;
};

class LevelStateTest : public UndoTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LevelStateTest, ReadsTheUnlockedAndTheSolvedLevels) {
    const StateCase& c = GetParam();
    WriteStored(store, StoredKeys::LastUnlockedLevel, c.lastUnlocked);
    // Skipping the write keeps "no key" apart from the case with an empty text.
    if (c.solvedLevels != nullptr)
        WriteStored(store, StoredKeys::SolvedLevels, c.solvedLevels);
    StartFlow();
    EXPECT_EQ(flow->GetLevelState(c.level), c.state);
}

// Two stored values decide together. A level below the last unlocked one is solved even where the
// text has '0' (5, "0000", level 2), a level above it is locked even where the text has '1' (3,
// "1111111", level 6), and at the last unlocked level the text decides: "000001" makes level 5
// solved, while an 'x' counts as not solved.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStateTest,
    ::testing::Values(StateCase{0, nullptr, 0, LevelState::Unlocked},
                      StateCase{0, nullptr, 1, LevelState::Locked},
                      // Progress from before the key: everything below the last unlocked level.
                      StateCase{5, nullptr, 4, LevelState::Solved},
                      StateCase{5, nullptr, 5, LevelState::Unlocked},
                      StateCase{5, nullptr, 6, LevelState::Locked},
                      StateCase{5, "000001", 5, LevelState::Solved},
                      StateCase{5, "0000", 2, LevelState::Solved},
                      StateCase{47, nullptr, 47, LevelState::Unlocked},
                      StateCase{47, "", 47, LevelState::Unlocked},
                      StateCase{47, AllSolved.c_str(), 47, LevelState::Solved},
                      StateCase{3, "1111111", 6, LevelState::Locked},
                      StateCase{2, "00x", 2, LevelState::Unlocked}));

TEST_F(UndoTest, AWinMarksTheLevelSolvedWithTheLevelsBeforeIt) {
    int row = 0, column = 0;
    WriteStored(store, StoredKeys::CurrentLevel, 47);
    // On the last level a win has no further level to unlock, so the last unlocked level stays at
    // 47 and the solved text alone can show the win.
    WriteStored(store, StoredKeys::LastUnlockedLevel, 47);
    store.SetString(GamePreferences::TilesKey, GamePreferences::Serialize(OneTurnShort(
                                                   StoredSolutions(47).front(), row, column)));
    StartFlow();
    ASSERT_EQ(flow->GetLevelState(47), LevelState::Unlocked);
    flow->Play(Move::RotateRight({row, column}));
    EXPECT_EQ(flow->GetLevelState(47), LevelState::Solved);
    // There was no such key before the win; the text now holds 48 characters, with the levels
    // before this one marked as well.
    EXPECT_EQ(ReadStored(store, StoredKeys::SolvedLevels), AllSolved);
    flow->Undo();
    EXPECT_EQ(flow->GetLevelState(47), LevelState::Solved) << "an undo takes back no progress";
}

// ---- stored histories ----

TEST_F(UndoTest, TheExampleOfTheFormatReadsBack) {
    // Swapping the bottom-left and middle-right cells of the plain board, then turning the
    // fork in the middle, leaves an undo and a redo.
    StartFlowOn(PlainTiles);
    flow->Play(Move::Swap({0, 0}, {1, 2}));
    flow->Play(Move::RotateRight({1, 1}));
    flow->Undo();
    // The fields are level, starting arrangement, number of steps in force, and steps. S0012 swaps
    // cell 0,0 with cell 1,2, and R11 turns cell 1,1 right. The 1 says that the swap is in force
    // and the turn is left to redo.
    EXPECT_EQ(StoredHistory(), std::string("0;") + PlainCode + ";1;S0012,R11");
}

TEST_F(UndoTest, TheOldestStepsGoPastTheLimit) {
    StartFlowOn(PlainTiles);
    // Three more than the history keeps, so the three oldest steps have to go.
    const std::size_t moves = MoveHistory::MaxSteps + 3;
    // seen[i] is the board after i moves.
    std::vector<std::string> seen{BoardText()};
    for (std::size_t i = 0; i < moves; ++i) {
        flow->Play(i % 2 == 0 ? Move::RotateRight({0, 1}) : Move::Swap({0, 0}, {2, 2}));
        seen.push_back(BoardText());
    }
    EXPECT_EQ(flow->History().Steps().size(), MoveHistory::MaxSteps);
    // Said once, however many steps went past the bound.
    ASSERT_EQ(host.errors.size(), 1U);
    EXPECT_NE(host.errors[0].find(std::to_string(MoveHistory::MaxSteps)), std::string::npos);
    // Cleared so that the check after the restart of the flow sees new errors only.
    host.errors.clear();
    while (flow->CanUndo())
        flow->Undo();
    // With the first three steps gone, undoing everything ends at seen[3], the board after the
    // third move, and not at the plain board.
    EXPECT_EQ(BoardText(), seen[moves - MoveHistory::MaxSteps]);
    // The saved history now has its full length and none of it in force. A new flow must accept
    // exactly the limit without complaint.
    StartFlow();
    EXPECT_TRUE(host.errors.empty());
    EXPECT_TRUE(flow->CanRedo());
}

struct DamagedCase {
    const char* name;
    std::string text;
};

void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

class DamagedHistoryTest : public UndoTest, public ::testing::WithParamInterface<DamagedCase> {};

// The board stays as saved, nothing can be undone or redone, one line says why, and the text
// is overwritten so that it is not met again.
TEST_P(DamagedHistoryTest, IsDroppedWithOneLogLine) {
    // The history goes in before StartFlowOn, which stores the tiles and starts the flow at once.
    store.SetString(GamePreferences::HistoryKey, GetParam().text);
    StartFlowOn(PlainTiles);
    EXPECT_EQ(BoardText(), PlainTiles);
    EXPECT_FALSE(flow->CanUndo());
    EXPECT_FALSE(flow->CanRedo());
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(StoredHistory(), "");
    // A second start over the same store: the error count stays at one because the damaged text
    // was already replaced.
    StartFlow();
    EXPECT_EQ(host.errors.size(), 1u);
}

// Level and starting arrangement as they should be. Cases that begin with this are wrong in what
// follows, the position or the steps.
const std::string Start = std::string("0;") + PlainCode;

// Some texts are well formed and fail on their meaning. In StepsInForceMissTheSavedTiles the swap
// is in force, so the saved board should be the swapped one but is the plain one. In
// AStartOtherThanTheSavedTiles no step is in force, so the start itself should match the saved
// tiles. ATurnOfTheCrossing names cell 0,2, where the start has C0.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedHistoryTest,
    ::testing::Values(DamagedCase{"OtherLevel", "3;" + std::string(PlainCode) + ";0;S0012"},
                      DamagedCase{"LevelNotANumber", "one;" + std::string(PlainCode) + ";0;S0012"},
                      DamagedCase{"ThreeFields", Start + ";0"},
                      DamagedCase{"FiveFields", Start + ";0;S0012;"},
                      DamagedCase{"StartTooShort", "0;P0T0C0;0;S0012"},
                      DamagedCase{"StartOfNineTurns", "0;T0T0T0T0T0T0T0T0T0;0;S0012"},
                      DamagedCase{"StartWithAPassAtAHalfTurn", "0;P2T0C0T1F0B0T2F1P1;0;S0012"},
                      DamagedCase{"StartOfOtherLetters", "0;X0T0C0T1F0B0T2F1P1;0;S0012"},
                      DamagedCase{"PositionPastTheSteps", Start + ";2;S0012"},
                      DamagedCase{"PositionNegative", Start + ";-1;S0012"},
                      DamagedCase{"PositionNotANumber", Start + ";x;S0012"},
                      DamagedCase{"NoSteps", Start + ";0;"},
                      DamagedCase{"AnEmptyStep", Start + ";0;S0012,"},
                      DamagedCase{"AnUnknownStep", Start + ";0;X00"},
                      DamagedCase{"ASwapOfACellWithItself", Start + ";0;S1111"},
                      DamagedCase{"ASwapOffTheBoard", Start + ";0;S0030"},
                      DamagedCase{"ATurnWithoutItsCell", Start + ";0;R0"},
                      DamagedCase{"ATurnOfTheCrossing", Start + ";0;R02"},
                      DamagedCase{"ARestartDealingOtherTiles", Start + ";0;DT0T0T0T0T0T0T0T0T0"},
                      DamagedCase{"StepsInForceMissTheSavedTiles", Start + ";1;S0012"},
                      DamagedCase{"AStartOtherThanTheSavedTiles", "0;B0T0C0T1F0P0T2F1P1;0;S0012"},
                      DamagedCase{"TooManySteps",
                                  [] {
                                      // One step here and MaxSteps more from the loop make one too
                                      // many. R01 is a valid turn and position 0 matches the saved
                                      // tiles, so the length is the one thing wrong.
                                      std::string text = Start + ";0;R01";
                                      for (std::size_t i = 0; i < MoveHistory::MaxSteps; ++i)
                                          text += ",R01";
                                      return text;
                                  }()},
                      DamagedCase{"NotAHistoryAtAll", "{\"moves\": [1, 2, 3]}"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(UndoTest, ATrustedHistoryWithStepsToRedoIsRestoredSilently) {
    // Position 0 leaves three steps to redo: the swap puts B0 at 0,0 and P0 at 1,2, the turn makes
    // the middle fork F1, and D gives the restart's whole board, where that fork is F0 again. It
    // deals the same tiles as the start, as a restart must.
    store.SetString(GamePreferences::HistoryKey, Start + ";0;S0012,R11,DB0T0C0T1F0P0T2F1P1");
    StartFlowOn(PlainTiles);
    EXPECT_TRUE(host.errors.empty());
    EXPECT_FALSE(flow->CanUndo());
    flow->Redo();
    flow->Redo();
    flow->Redo();
    EXPECT_EQ(BoardText(),
              "Bridge,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|Pass,Angle0|"
              "Turn,Angle180|Fork,Angle90|Pass,Angle90");
    // Undoing the restart brings back the board it found, which the text does not spell out.
    flow->Undo();
    // Parsing checks the saved tiles against the start with the swap and the turn applied, so a
    // history that reads back at position 2 shows that the undo restored the turned fork.
    const ParsedHistory saved = MoveHistory::FromText(StoredHistory(), 0, StoredTiles());
    ASSERT_TRUE(saved.history);
    EXPECT_EQ(saved.history->Position(), 2u);
}

TEST_F(UndoTest, AHistoryWithNoSavedTilesIsNotTrusted) {
    // The text is sound in itself, but StartFlow is used instead of StartFlowOn, so there are no
    // saved tiles to hold it against and it is dropped with one error.
    store.SetString(GamePreferences::HistoryKey, Start + ";0;S0012");
    StartFlow();
    EXPECT_EQ(host.errors.size(), 1u);
    EXPECT_FALSE(flow->CanRedo());
}

}  // namespace
}  // namespace nt::test
