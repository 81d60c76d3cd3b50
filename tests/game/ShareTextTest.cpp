// The result a player shares: the text for a table of results, and what it reads from the
// store and the modes for the daily puzzle, a level of the catalogue and a shared level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/ShareText.h"
#include "generate/FreshLevels.h"
#include "generate/ShareCode.h"

namespace nt {
namespace {

// Checks a shared result in three steps: writing a filled ShareResult as text, reading a level's
// best from the store into one, and building a whole one for a day or a played level. The later
// tests use a fixture whose GeneratedModes runs on the same store with a fixed clock and collects
// its log lines. Bests are stored by level index or by share code, while titles count levels from
// 1.
TEST(ShareText, WritesWhatIsKnownAndLeavesOutTheRest) {
    struct Case {
        const char* name;
        ShareResult result;
        const char* text;
    };
    // An unset field takes its separator or line with it, so a title alone gives one line. Zero is
    // still a value: stars 0 prints three hollow stars and streak 0 prints "Streak 0". Stars are
    // held to 0 to 3, so 9 prints three filled and -1 three hollow.
    const Case cases[] = {
        {"everything",
         {.title = "Daily Jan 4, 2027",
          .moves = 14,
          .par = 12,
          .stars = 2,
          .streak = 5,
          .code = "2E08"},
         "Nine Tiles \u00b7 Daily Jan 4, 2027\n14 moves \u00b7 par 12 \u00b7 "
         "\u2605\u2605\u2606\nStreak 5\nCode 2E08"},
        {"a level of the catalogue, unsolved", {.title = "Level 12"}, "Nine Tiles \u00b7 Level 12"},
        {"one move, no par, three stars",
         {.title = "Level 1", .moves = 1, .stars = 3},
         "Nine Tiles \u00b7 Level 1\n1 move \u00b7 \u2605\u2605\u2605"},
        {"stars alone, none won",
         {.title = "Shared", .stars = 0, .code = "3H7"},
         "Nine Tiles \u00b7 Shared\n\u2606\u2606\u2606\nCode 3H7"},
        {"stars past three held to three",
         {.title = "Endless 7", .moves = 30, .par = 10, .stars = 9},
         "Nine Tiles \u00b7 Endless 7\n30 moves \u00b7 par 10 \u00b7 \u2605\u2605\u2605"},
        {"negative stars held to none",
         {.title = "Level 2", .moves = 5, .par = 4, .stars = -1},
         "Nine Tiles \u00b7 Level 2\n5 moves \u00b7 par 4 \u00b7 \u2606\u2606\u2606"},
        {"a streak of none still told",
         {.title = "Daily Jan 5, 2027", .streak = 0, .code = "2E0"},
         "Nine Tiles \u00b7 Daily Jan 5, 2027\nStreak 0\nCode 2E0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShareText(c.result), c.text);
    }
}

class StoredResultTest : public ::testing::Test {
  protected:
    static std::int64_t Noon(const CivilDate& date) {
        // 86400 seconds make a day and 43200 half of one, which puts the clock far from either
        // midnight.
        return DailyPuzzle::DayNumber(date) * 86400 + 43200;
    }
    MemoryStore store;
    std::int64_t now = Noon({2027, 1, 10});
    std::vector<std::string> lines;
    // Declared after the store, the clock and the lines because it uses all three, and members are
    // built in order of declaration. The clock lambda reads `now` at each call, so a test may move
    // the time later.
    GeneratedModes modes{store, [this] { return now; },
                         [this](std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(StoredResultTest, ReadsTheBestsByNameAndNothingElse) {
    struct Case {
        const char* name;
        const char* key;
        bool number;  // stored as a number, else as a text
        bool read;
    };
    // Catalogue level 5 is index 4, "level4", as the game stores it; a text under a best's key
    // is not a best.
    const Case cases[] = {
        {"moves of level 5", "level4Best", true, true},
        {"moves of level 5 named from 1", "level5Best", true, false},
        {"a text", "level4Stars", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each row, so a key left by one row cannot satisfy the next.
        MemoryStore fixture;
        if (c.number)
            fixture.SetInt(c.key, 7);
        else
            fixture.SetString(c.key, "7");
        ShareResult result;
        ReadStoredBest(fixture, 4, result);
        // The key's ending tells which field the row is about; the other field must stay empty in
        // every row.
        const bool moves = std::string(c.key).ends_with("Best");
        EXPECT_EQ((moves ? result.moves : result.stars).has_value(), c.read);
        EXPECT_EQ((moves ? result.stars : result.moves).has_value(), false);
    }
}

// The stars follow the best and its par when the par is known, not the stored count: best 6
// against par 4 shares 2 stars although 3 are stored, and against par 6 shares 3. With a par of -1
// or none at all, the par is left out and the stored 3 stands.
TEST_F(StoredResultTest, TheBestIsSharedWithThePairOfItsDealAndItsOwnStars) {
    struct Case {
        const char* name;
        std::optional<int> par;
        std::optional<int> sharedPar;
        int sharedStars;
    };
    // Best 6, and three stars won on another solve against an easier par.
    const Case cases[] = {
        {"the best's par known", 4, 4, 2},
        {"at par", 6, 6, 3},
        {"its par not known", -1, std::nullopt, 3},
        {"no par kept (an older save)", std::nullopt, std::nullopt, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore fixture;
        fixture.SetInt("level4Best", 6);
        fixture.SetInt("level4Stars", 3);
        // The row without a par writes no key at all, which is a different case from a stored -1.
        if (c.par)
            fixture.SetInt("level4Par", *c.par);
        ShareResult result;
        ReadStoredBest(fixture, 4, result);
        EXPECT_EQ(result.moves, 6);
        EXPECT_EQ(result.par, c.sharedPar);
        EXPECT_EQ(result.stars, c.sharedStars);
    }
}

TEST_F(StoredResultTest, ADayIsNamedWithItsYearStreakAndCode) {
    modes.Restore();
    const CivilDate day{2027, 1, 5};
    // Worked out from the day's own seed and difficulty, so the keys stored below follow any
    // change in how a day gets its code.
    const std::string code =
        ShareCode::Encode(FreshLevels::DailySeed(day), GeneratedModes::DailyDifficulty(day));
    store.SetInt("code" + code + "Best", 11);
    store.SetInt("code" + code + "Stars", 3);
    const ShareResult result = DayResult(store, modes, day);
    EXPECT_EQ(result.title, "Daily Jan 5, 2027");
    EXPECT_EQ(result.code, code);
    EXPECT_EQ(result.moves, 11);
    EXPECT_EQ(result.stars, 3);
    // No solved day is stored, so the streak is 0 but present; the ring's level below has no
    // streak at all.
    EXPECT_EQ(result.streak, 0);
    EXPECT_EQ(result.par, std::nullopt);

    // The ring's level by its number from 1, stored by its index, with no code.
    store.SetInt("level2Stars", 2);
    // Index 2 reads "level2Stars" and is titled "Level 3".
    const ShareResult ring = PlayedResult(store, modes, nullptr, 2);
    EXPECT_EQ(ring.title, "Level 3");
    EXPECT_EQ(ring.stars, 2);
    EXPECT_EQ(ring.moves, std::nullopt);
    EXPECT_TRUE(ring.code.empty());
    EXPECT_EQ(ring.streak, std::nullopt);
    // Neither result made the modes report anything through their log callback.
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace nt
