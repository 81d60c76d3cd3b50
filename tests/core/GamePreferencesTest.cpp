// The preference properties on an in-memory store, and the text form of the tiles.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"
#include "model/Board.h"
#include "model/BoardSerializer.h"
#include "tests/core/GridBuilder.h"

namespace nt {
namespace {

using R = TileRotation;
using T = TileType;

// The text form of test::kExampleCells: entry k, counted from 0, is row k / 3 from the bottom and
// column k % 3. The tests below need it to stay a full tile set, because they damage or replace
// one entry at a time.
const std::string kExample =
    "Turn,Angle0|Pass,Angle90|Fork,Angle180|Crossing,Angle0|Turn,Angle90|Bridge,Angle0|"
    "Fork,Angle0|Turn,Angle270|Pass,Angle0";

// Gives each test its own empty store, installed through the static GamePreferences. The store
// pointer and the music event live outside the fixture, so whatever a test attaches has to be
// detached again before the members go.
class Preferences : public ::testing::Test {
  protected:
    Preferences() { GamePreferences::SetStore(&_store); }
    ~Preferences() override {
        GamePreferences::SetStore(nullptr);
        // The handlers capture this fixture, so one left on the event would write to a destroyed
        // _heard when a later test switches the music.
        for (EventToken token : _tokens)
            GamePreferences::MusicOnEvent().Remove(token);
    }

    // Called by the test itself rather than the constructor, so that a write with no listener can
    // be tried first.
    void Listen() {
        _tokens.push_back(
            GamePreferences::MusicOnEvent().Add([this](bool on) { _heard.push_back(on); }));
    }

    MemoryStore _store;
    std::vector<EventToken> _tokens;
    std::vector<bool> _heard;
};

TEST_F(Preferences, DefaultsOnAnEmptyStore) {
    EXPECT_EQ(GamePreferences::CurrentLevel(), 0);
    EXPECT_EQ(GamePreferences::BoardChanges(), 0);
    EXPECT_EQ(GamePreferences::LastUnlockedLevel(), 0);
    EXPECT_FALSE(GamePreferences::Tiles().has_value());
    EXPECT_TRUE(GamePreferences::MusicOn());
    EXPECT_TRUE(GamePreferences::SoundOn());
    // Reading a missing key returns its default without saving it.
    EXPECT_EQ(_store.Writes(), 0);
}

TEST_F(Preferences, IntegersAreStoredUnderTheirKeys) {
    GamePreferences::SetCurrentLevel(7);
    GamePreferences::SetBoardChanges(12);
    GamePreferences::SetLastUnlockedLevel(9);
    // The fallback -1 differs from every value set above, so a value stored under another key
    // shows up as a failure.
    EXPECT_EQ(_store.GetInt("currentLevel", -1), 7);
    EXPECT_EQ(_store.GetInt("boardChanges", -1), 12);
    EXPECT_EQ(_store.GetInt("lastUnlockedLevel", -1), 9);
    EXPECT_EQ(GamePreferences::CurrentLevel(), 7);
    EXPECT_EQ(GamePreferences::BoardChanges(), 12);
    EXPECT_EQ(GamePreferences::LastUnlockedLevel(), 9);
}

TEST_F(Preferences, SwitchesReadOnOnlyForOne) {
    // 2 and -1 are non-zero yet must read as off: the getters compare with 1 rather than testing
    // for non-zero.
    for (int stored : {0, 2, -1}) {
        _store.SetInt("musicOn", stored);
        _store.SetInt("soundOn", stored);
        EXPECT_FALSE(GamePreferences::MusicOn()) << stored;
        EXPECT_FALSE(GamePreferences::SoundOn()) << stored;
    }
    GamePreferences::SetMusicOn(true);
    GamePreferences::SetSoundOn(true);
    EXPECT_EQ(_store.GetInt("musicOn", -5), 1);
    EXPECT_EQ(_store.GetInt("soundOn", -5), 1);
    GamePreferences::SetSoundOn(false);
    EXPECT_EQ(_store.GetInt("soundOn", -5), 0);
}

TEST_F(Preferences, WritingMusicRaisesItsEventEveryTime) {
    GamePreferences::SetMusicOn(false);  // nobody listens: only stored
    EXPECT_EQ(_store.GetInt("musicOn", -5), 0);
    Listen();
    // The stored value is already false, so this shows that the event follows every write, not
    // only a change.
    GamePreferences::SetMusicOn(false);
    GamePreferences::SetMusicOn(true);
    // Must not reach the music listener: _heard keeps just the two entries from the music writes.
    GamePreferences::SetSoundOn(false);
    EXPECT_EQ(_heard, (std::vector{false, true}));
}

TEST_F(Preferences, TilesRoundTripAsText) {
    EXPECT_EQ(GamePreferences::Serialize(test::MakeGrid(test::kExampleCells)), kExample);
    GamePreferences::SetTiles(test::MakeGrid(test::kExampleCells));
    EXPECT_EQ(_store.GetString("tiles"), kExample);
    const auto back = GamePreferences::Tiles();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(test::CellsOf(*back), test::kExampleCells);

    // An empty text reads like a missing key: no grid, and no exception.
    _store.SetString("tiles", "");
    EXPECT_FALSE(GamePreferences::Tiles().has_value());
}

TEST(TilesText, RandomBoardsRoundTrip) {
    const std::uint32_t seed = std::random_device{}();
    std::cout << "board seed " << seed << '\n';
    Board::SeedRandom(seed);
    for (int i = 0; i < 50; ++i) {
        const Board board;
        const auto back = GamePreferences::Deserialize(GamePreferences::Serialize(board.Tiles));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(test::CellsOf(*back), test::CellsOf(board.Tiles));
        // Compares pointers, not values: the grid read back must hold new tiles instead of sharing
        // those of the board.
        EXPECT_NE((*back)[1][1], board.Tiles[1][1]);
    }
    // Nine crossings are not the tile set, yet Serialize writes them: it does not check the
    // counts, whereas Deserialize does.
    std::array<test::Cell, 9> crossings;
    crossings.fill({T::Crossing, R::Angle0});
    std::string nine = "Crossing,Angle0";
    for (int i = 1; i < 9; ++i)
        nine += "|Crossing,Angle0";
    EXPECT_EQ(GamePreferences::Serialize(test::MakeGrid(crossings)), nine);
}

// Replaces entry `k` (0-based) of the example text.
std::string WithEntry(std::size_t k, const std::string& entry) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each pass cuts the piece before the next separator and moves start past it. The last entry
    // has no separator after it, so it is added below the loop.
    for (std::size_t at; (at = kExample.find('|', start)) != std::string::npos; start = at + 1) {
        parts.push_back(kExample.substr(start, at - start));
    }
    parts.push_back(kExample.substr(start));
    // k is not checked and must be below 9.
    parts[k] = entry;
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? "|" : "") + parts[i];
    return text;
}

// A saved text reads every field; a typed one (BoardSerializer::Fields::Exact, the levels
// tool's) only names and numbers, and says which part names no tile.
TEST(TilesText, LenientFieldsStillParse) {
    struct Case {
        std::string text;
        std::size_t cell;
        test::Cell expected;
        bool exact;  // read in the exact form too
    };
    // Every replacement keeps the type its cell had, so the tile counts still match and only the
    // reading of the field is tested. In lenient reading an unknown, empty or too large field
    // counts as 0: "Bend" gives Turn, and "Turn,99999999999" gives Angle0 where the example had
    // Angle90.
    const std::vector<Case> cases{
        {WithEntry(0, "Bend,Angle0"), 0, {T::Turn, R::Angle0}, false},
        {WithEntry(2, "Fork,Angle450"), 2, {T::Fork, R::Angle0}, false},
        {WithEntry(2, " Fork , Angle180 "), 2, {T::Fork, R::Angle180}, true},
        {WithEntry(1, "1,1"), 1, {T::Pass, R::Angle90}, true},
        {WithEntry(1, "+1,+1"), 1, {T::Pass, R::Angle90}, true},
        {WithEntry(7, "Turn,Angle270,extra"), 7, {T::Turn, R::Angle270}, false},
        {WithEntry(4, "Turn,"), 4, {T::Turn, R::Angle0}, false},
        {WithEntry(4, ",Angle90"), 4, {T::Turn, R::Angle90}, false},
        {WithEntry(4, "Turn,99999999999"), 4, {T::Turn, R::Angle0}, false},
    };
    for (const Case& c : cases) {
        const auto grid = GamePreferences::Deserialize(c.text);
        ASSERT_TRUE(grid.has_value()) << c.text;
        EXPECT_EQ(test::CellsOf(*grid)[c.cell], c.expected) << c.text;
        std::string why;
        const auto typed = BoardSerializer::FromText(c.text, why, BoardSerializer::Fields::Exact);
        EXPECT_EQ(typed.has_value(), c.exact) << c.text;
        if (!c.exact) {
            // Parts are counted from 1 in the message, so cell 4 must give a text that starts with
            // part 5; position 0 means nothing comes before it.
            EXPECT_EQ(why.find("part " + std::to_string(c.cell + 1) + ", \""), 0u) << why;
        }
    }
}

TEST(TilesText, DamagedTextsGiveNoGrid) {
    // Besides bad fields, these cover the number of entries: cutting at the last separator leaves
    // eight, a trailing separator adds an empty tenth, and nine bare separators make ten empty
    // ones.
    const std::vector<std::string> damaged{
        "",
        "Turn,Angle0",
        kExample + "|Turn,Angle0",
        kExample.substr(0, kExample.rfind('|')),
        WithEntry(8, "Pass"),            // no rotation field
        WithEntry(8, "Pass,Angle180"),   // not an allowed rotation of a pass
        WithEntry(5, "Bridge,Angle90"),  // nor of a bridge
        WithEntry(5, "5,Angle0"),        // no such type
        WithEntry(5, "-1,Angle0"),
        WithEntry(4, "Turn,7"),        // no such rotation
        WithEntry(5, "Turn,Angle0"),   // four turns and no bridge
        WithEntry(1, "pass,Angle90"),  // names are case-sensitive: reads as a fourth turn
        kExample + "|",
        "|||||||||",
        std::string(kExample).replace(0, 4, "Fork"),  // three forks
    };
    for (const std::string& text : damaged) {
        EXPECT_FALSE(GamePreferences::Deserialize(text).has_value()) << '"' << text << '"';
    }
}

TEST(TilesText, EmptyCellCannotBeSaved) {
    TileGrid grid = test::MakeGrid(test::kExampleCells);
    grid[0][0].reset();
    // A null cell has no text form, so saving fails instead of producing a text that could not be
    // loaded.
    EXPECT_THROW(GamePreferences::Serialize(grid), std::invalid_argument);
}

TEST(PreferencesWithoutStore, FailClearly) {
    // Clears the store explicitly, so the result does not depend on which tests ran before.
    GamePreferences::SetStore(nullptr);
    EXPECT_THROW(GamePreferences::CurrentLevel(), std::logic_error);
}

}  // namespace
}  // namespace nt
