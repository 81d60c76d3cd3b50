// The moves of the line of play, the stars a solve wins, and the record kept per level.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/LevelProgress.h"

namespace nt {
namespace {

// Checks how moves are counted along a line of play, how many stars they earn against a par, and
// what is kept of a solve. The first two are worked out from their inputs alone, while the records
// go through a memory store. RecordSolve writes there and ReadRecord reads back, and the tests
// also look at the raw keys, so renaming a key fails here.
constexpr const char* Deal = "P0T0C0T1F0B0T2F1P1";
// Differs from Deal only in its first two pairs, which are exchanged, so a result that names the
// wrong deal is noticed.
constexpr const char* Redealt = "T0P0C0T1F0B0T2F1P1";

// What a history of `steps` counts, with `back` of them taken back.
struct LineCase {
    const char* name;
    std::vector<HistoryStep> steps;
    int back;
    int moves;
    const char* deal;
};

TEST(LevelProgress, MovesCountTheLineInForceSinceItsDeal) {
    const HistoryStep swap = HistoryStep::Of(Move::Swap({0, 0}, {2, 2}));
    const HistoryStep right = HistoryStep::Of(Move::RotateRight({1, 1}));
    const HistoryStep left = HistoryStep::Of(Move::RotateLeft({1, 1}));
    const HistoryStep restart = HistoryStep::Restart(Deal, Redealt);
    // A restart is a step like the others and can be undone. With swap, right, restart and swap
    // only the last swap counts, from the new deal; taking back the restart in the sixth row
    // brings back both moves and the old deal.
    const LineCase cases[] = {
        {"nothing yet", {}, 0, 0, Deal},
        {"a swap and two turns", {swap, right, right}, 0, 3, Deal},
        {"a turn the other way is one move", {left}, 0, 1, Deal},
        {"an undo takes one back", {swap, right, right}, 1, 2, Deal},
        {"undone to the deal", {swap, right}, 2, 0, Deal},
        {"a restart starts again", {swap, right, restart, swap}, 0, 1, Redealt},
        {"an undone restart brings the line back", {swap, right, restart}, 1, 2, Deal},
        {"right after a restart", {swap, restart}, 0, 0, Redealt},
    };
    for (const LineCase& c : cases) {
        // Each row gets its own history, as the steps of one would add to the next.
        MoveHistory history(0, Deal);
        for (const HistoryStep& step : c.steps)
            history.Add(step);
        for (int i = 0; i < c.back; ++i)
            history.StepBack();
        EXPECT_EQ(MovesInLine(history), c.moves) << c.name;
        EXPECT_EQ(DealOfLine(history), c.deal) << c.name;
    }
}

TEST(LevelProgress, StarsFallAboveParByHalfOfIt) {
    // Three stars go up to par and two up to half of par more, rounded up: par 4 gives two stars
    // up to 6, par 5 up to 8. With par 0 there is no room for two, so a single move drops to one.
    const struct {
        int moves, par, stars;
    } cases[] = {
        {0, 0, 3}, {1, 0, 1}, {3, 4, 3}, {4, 4, 3}, {5, 4, 2}, {6, 4, 2},
        {7, 4, 1}, {5, 5, 3}, {8, 5, 2}, {9, 5, 1}, {2, 1, 2}, {3, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StarsFor(c.moves, c.par), c.stars) << c.moves << " moves, par " << c.par;
}

TEST(LevelProgress, ARecordKeepsTheFewestMovesAndTheMostStars) {
    MemoryStore store;
    const ProgressPlace level = ProgressPlace::Catalogue(4);
    const ProgressPlace code = ProgressPlace::Generated("2E0K");
    EXPECT_FALSE(ReadRecord(store, level).best);
    EXPECT_EQ(ReadRecord(store, level).stars, 0);

    // The return value is the stars of this solve, not of the record: 9 moves on par 5 give 1, and
    // the later 7 moves give 2 although 3 stay stored.
    EXPECT_EQ(RecordSolve(store, level, 9, 5), 1);
    EXPECT_EQ(RecordSolve(store, level, 5, 5), 3);
    EXPECT_EQ(RecordSolve(store, level, 7, 5), 2);
    EXPECT_EQ(store.GetInt("level4Best", -1), 5);
    EXPECT_EQ(store.GetInt("level4Stars", -1), 3);
    // Every solve adds its moves, better or not: 9 + 5 + 7 = 21.
    EXPECT_EQ(MovesMade(store), 21);

    EXPECT_EQ(RecordSolve(store, code, 0, std::nullopt), 2) << "no par known";
    // Zero moves is a valid best, so the fallback is -1 to tell it from a missing key.
    EXPECT_EQ(store.GetInt("code2E0KBest", -1), 0);
    EXPECT_EQ(store.GetInt("code2E0KStars", -1), 2);
    EXPECT_EQ(store.GetInt("level4Best", -1), 5) << "a code's record is its own";

    // None of these places can hold a record: an empty code, one in small letters and a default
    // place. Their solves still return stars and add to the moves made.
    for (const ProgressPlace& nowhere :
         {ProgressPlace::Generated(""), ProgressPlace::Generated("2e0k"), ProgressPlace{}}) {
        EXPECT_EQ(RecordSolve(store, nowhere, 3, 3), 3);
        EXPECT_FALSE(ReadRecord(store, nowhere).best);
    }
    // The code's solve adds 0 and the three solves without a place add 3 each: 21 + 9 = 30.
    EXPECT_EQ(MovesMade(store), 30);
}

TEST(LevelProgress, TheBestKeepsThePairOfItsOwnDeal) {
    MemoryStore store;
    const ProgressPlace level = ProgressPlace::Catalogue(7);
    const struct {
        const char* name;
        int moves;
        std::optional<int> par;
        int best;
        std::optional<int> keptPar;
    } steps[] = {
        {"a first solve", 9, 6, 9, 6},
        {"more moves on an easier deal leave the best", 10, 3, 9, 6},
        {"as many moves is no new best", 9, 2, 9, 6},
        {"fewer moves bring their deal's par", 7, 2, 7, 2},
        {"a best without a known par has none", 5, std::nullopt, 5, std::nullopt},
        {"and a later one has its own again", 4, 4, 4, 4},
    };
    for (const auto& step : steps) {
        RecordSolve(store, level, step.moves, step.par);
        const LevelRecord record = ReadRecord(store, level);
        EXPECT_EQ(record.best, step.best) << step.name;
        EXPECT_EQ(record.par, step.keptPar) << step.name;
    }
    EXPECT_EQ(store.GetInt("level7Par", 0), 4);
    RecordSolve(store, ProgressPlace::Generated("2E0K"), 3, 1);
    EXPECT_EQ(store.GetInt("code2E0KPar", -1), 1);
    // A par without a best, or a damaged one, is none.
    store.SetInt("level8Par", 3);
    // Stored as text where a number belongs, next to a sound best, so only the par is dropped.
    store.SetString("level9Par", "three");
    store.SetInt("level9Best", 4);
    EXPECT_EQ(ReadRecord(store, ProgressPlace::Catalogue(8)).par, std::nullopt);
    EXPECT_EQ(ReadRecord(store, ProgressPlace::Catalogue(9)).par, std::nullopt);
}

TEST(LevelProgress, DamagedRecordsReadAsTheRowsSay) {
    MemoryStore store;
    store.SetString("level2Best", "many");
    store.SetInt("level2Stars", 9);
    store.SetInt("level3Best", -4);
    store.SetInt("level3Stars", -1);
    store.SetString("movesMade", "lots");
    EXPECT_FALSE(ReadRecord(store, ProgressPlace::Catalogue(2)).best);
    // Stars are brought into the range 0 to 3: 9 reads as 3 and -1 as 0. A best that is a text or
    // negative counts as no best.
    EXPECT_EQ(ReadRecord(store, ProgressPlace::Catalogue(2)).stars, 3);
    EXPECT_FALSE(ReadRecord(store, ProgressPlace::Catalogue(3)).best);
    EXPECT_EQ(ReadRecord(store, ProgressPlace::Catalogue(3)).stars, 0);
    EXPECT_EQ(MovesMade(store), 0);
    // The damaged -4 must not win the comparison as the lower number; the new solve replaces it
    // with 6.
    RecordSolve(store, ProgressPlace::Catalogue(3), 6, 6);
    EXPECT_EQ(store.GetInt("level3Best", -1), 6);
    EXPECT_EQ(store.GetInt("level3Stars", -1), 3);
}

}  // namespace
}  // namespace nt
