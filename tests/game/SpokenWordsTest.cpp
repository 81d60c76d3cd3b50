// The game in words for a screen reader: rules from their constraints, tiles from their
// connection lists, a cell with how it fits, how the rules stand, the level and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/SpokenWords.h"
#include "model/BoardSerializer.h"
#include "solve/BoardConstraint.h"

namespace nt::test {
namespace {

using enum Animal;

// Compares the spoken phrases with exact English strings, from single words up to a whole level's
// announcement. Tables drive the phrases for rules, tiles and how the rules stand; the tests for
// cells, carrying, turning and levels share the small board from PlainBoard. That board is indexed
// from the bottom row at 0, while the words count rows from the top at 1. FillWithCrossings turns
// it into a board where every track meets, for the cases that need a fitting or solved one.
struct RuleCase {
    const char* name;
    std::shared_ptr<Constraint> rule;
    const char* words;
};

class RuleWordsTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RuleWordsTest, SaysWhoMustBeJoinedOrKeptApart) {
    EXPECT_EQ(RuleWords(*GetParam().rule), GetParam().words);
}

// "each" appears once the first list has more than one animal: one to two goes without it, three
// to two has it. The length of the second list changes only how its names are joined.
const RuleCase Rules[] = {
    {"OneToOne", std::make_shared<PathExists>(Cat, Penguin),
     "the cat must be joined to the penguin"},
    {"OneToTwo", std::make_shared<PathExists>(Cat, std::vector{Frog, Penguin}),
     "the cat must be joined to the frog and the penguin"},
    // Every animal of From with every one of To: each.
    {"ThreeToTwo",
     std::make_shared<PathExists>(std::vector{Fish, Bird, Pig}, std::vector{Dog, Mouse}),
     "the fish, the bird and the pig must each be joined to the dog and the mouse"},
    {"KeptApart", std::make_shared<PathNotExists>(Pig, Fish),
     "the pig must be kept apart from the fish"},
    // Only the pairs across are forbidden; the dog and the rooster may meet.
    {"TwoKeptApartFromOne", std::make_shared<PathNotExists>(std::vector{Dog, Rooster}, Cat),
     "the dog and the rooster must each be kept apart from the cat"},
    {"EveryAnimalHasItsName",
     std::make_shared<PathNotExists>(std::vector{Elephant, Rabbit, Butterfly},
                                     std::vector{Mouse, Frog}),
     "the elephant, the rabbit and the butterfly must each be kept apart from the mouse and "
     "the frog"},
};

INSTANTIATE_TEST_SUITE_P(Rules, RuleWordsTest, ::testing::ValuesIn(Rules),
                         [](const ::testing::TestParamInfo<RuleCase>& rule) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and needs them unique, so the rows are named without spaces.
                             return std::string(rule.param.name);
                         });

TEST(AnimalWordTest, NamesEachAnimalOnceAndRefusesOthers) {
    // The views are kept beyond the call that made them, so AnimalWord must return text that
    // outlives it.
    std::vector<std::string_view> seen;
    for (int value = 0; value < ItemMethods::Count; ++value) {
        const std::string_view word = AnimalWord(static_cast<Animal>(value));
        EXPECT_FALSE(word.empty());
        // Two animals sharing a word could not be told apart by ear.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), word), 0) << word;
        seen.push_back(word);
    }
    // Count is the first value past the last animal, so this checks the upper bound exactly.
    EXPECT_THROW(AnimalWord(static_cast<Animal>(ItemMethods::Count)), ArgumentOutOfRange);
}

struct TileCase {
    TileType type;
    TileRotation rotation;
    const char* words;
};

class TileWordsTest : public ::testing::TestWithParam<TileCase> {};

// Every type at every rotation it takes: what is said is what the connection list joins.
TEST_P(TileWordsTest, SaysTheSidesEachTrackJoins) {
    const Tile tile(GetParam().type, GetParam().rotation);
    EXPECT_EQ(TileWords(tile, false), GetParam().words);
    std::string turned = GetParam().words;
    // 9 is the length of ", joining", so "a turn, joining top and left" becomes "a turn, now
    // joining top and left". Every row must contain that piece: without it find gives npos and
    // replace throws.
    turned.replace(turned.find(", joining"), 9, ", now joining");
    EXPECT_EQ(TileWords(tile, true), turned);
}

using enum TileType;
using enum TileRotation;

// Each step of 90 degrees moves the tracks a quarter turn counterclockwise: a turn goes from
// bottom and right to top and right. Turn and Fork have four distinct rotations, Pass has two, and
// Crossing and Bridge have one. The sides are named in a fixed order for each row, which the
// comparison also checks.
const TileCase Tiles[] = {
    {Turn, Angle0, "a turn, joining bottom and right"},
    {Turn, Angle90, "a turn, joining top and right"},
    {Turn, Angle180, "a turn, joining top and left"},
    {Turn, Angle270, "a turn, joining left and bottom"},
    {Pass, Angle0, "a pass, joining top with left, and bottom with right"},
    {Pass, Angle90, "a pass, joining top with right, and left with bottom"},
    {Fork, Angle0, "a fork, joining left, bottom and right"},
    {Fork, Angle90, "a fork, joining top, bottom and right"},
    {Fork, Angle180, "a fork, joining top, left and right"},
    {Fork, Angle270, "a fork, joining top, left and bottom"},
    {Crossing, Angle0, "a crossing, joining all four sides"},
    {Bridge, Angle0, "a bridge, joining top with bottom, and left with right"},
};

// Without a name function GoogleTest numbers the cases, so a failure shows the row's index in the
// table, from 0.
INSTANTIATE_TEST_SUITE_P(Tiles, TileWordsTest, ::testing::ValuesIn(Tiles));

// A board from the bottom row up: Pass0 Turn0 Crossing, Turn90 Fork0 Bridge, Turn180 Fork90
// Pass90 (level 1 unsolved).
std::unique_ptr<Board> PlainBoard() {
    std::string why;
    return std::make_unique<Board>(*BoardSerializer::FromText(
        "Pass,Angle0|Turn,Angle0|Crossing,Angle0|Turn,Angle90|Fork,Angle0|Bridge,Angle0|"
        "Turn,Angle180|Fork,Angle90|Pass,Angle90",
        why));
}

// A crossing has track on all four sides, so any two neighbours meet. The tile pointers are
// replaced, so a Tile reference taken before the call may dangle after it.
void FillWithCrossings(Board& board) {
    for (auto& row : board.Tiles) {
        for (auto& tile : row)
            tile = std::make_shared<Tile>(Crossing, Angle0);
    }
}

// With three rows, index 0 is spoken as row 3 and index 2 as row 1; columns just add 1. The
// board's edge never counts as a misfit: the bottom right crossing has track running off two edges
// and still fits on every side. The kind of change moves the word "now": before "joining" for a
// turned tile, before the tile's name for one that arrived.
TEST(CellReportTest, CountsRowsFromTheTopAndNamesTheSidesThatDoNotFit) {
    const auto board = PlainBoard();
    // The middle fork has no track on top, where the fork above has, and track at the bottom,
    // where the turn below has none; left and right meet.
    EXPECT_EQ(CellReport(*board, 1, 1, CellChange::None),
              "row 2, column 2: a fork, joining left, bottom and right; does not fit on the top "
              "and bottom sides");
    // The bottom right crossing meets the bridge above and the turn on its left.
    EXPECT_EQ(CellReport(*board, 0, 2, CellChange::Turned),
              "row 3, column 3: a crossing, now joining all four sides; fits on every side");
    // The top left turn has no track at the bottom, where the turn below has.
    EXPECT_EQ(CellReport(*board, 2, 0, CellChange::Arrived),
              "row 1, column 1: now a turn, joining top and left; does not fit on the bottom "
              "side");
}

TEST(CellReportTest, AFittingTileFitsOnEverySide) {
    const auto board = PlainBoard();
    FillWithCrossings(*board);
    EXPECT_EQ(CellReport(*board, 1, 1, CellChange::None),
              "row 2, column 2: a crossing, joining all four sides; fits on every side");
}

TEST(CarryWordsTest, SaysWhatIsCarriedAndWhatLiesBelow) {
    const auto board = PlainBoard();
    EXPECT_EQ(PickUpWords(*board, 1, 1), "row 2, column 2: picked up a fork");
    // The fork stays in its cell on the board while it is carried, and the reference is good only
    // as long as the board keeps that tile.
    const Tile& fork = *board->Tiles[1][1];
    EXPECT_EQ(CarryWords(fork, *board, 1, 2),
              "row 2, column 3: carrying a fork over a bridge, joining top with bottom, and left "
              "with right");
    // Over the cell it came from, the tile below is the carried one itself, so it is not described
    // a second time.
    EXPECT_EQ(CarryWords(fork, *board, 1, 1), "row 2, column 2: carrying a fork over its own cell");
}

TEST(NoTurnWordsTest, SaysWhyNothingTurned) {
    const auto board = PlainBoard();
    // A bridge has a single rotation, so the tile itself is the reason given.
    EXPECT_EQ(NoTurnWords(*board, 1, 2, false), "row 2, column 3: a bridge does not turn");
    // A fork could turn, so here only the solved flag explains the refusal.
    EXPECT_EQ(NoTurnWords(*board, 1, 1, true),
              "row 2, column 2: the level is solved, so its tiles stay as they are");
}

// `holds` has one entry for each rule in the level's order, and the words number the rules from 1.
struct HoldCase {
    std::vector<bool> holds;
    bool tracksMeet;
    const char* words;
};

class RulesHoldWordsTest : public ::testing::TestWithParam<HoldCase> {};

TEST_P(RulesHoldWordsTest, SaysWhichRulesHold) {
    EXPECT_EQ(RulesHoldWords(GetParam().holds, GetParam().tracksMeet), GetParam().words);
}

// Rules that hold are named first whatever their order, so {false, true, true} starts with rules 2
// and 3. A single rule gets no number, and an empty list has its own phrase, not "all 0 rules
// hold". The one row with tracksMeet false shows that rules can all hold while the level is still
// not solved.
const HoldCase Holds[] = {
    {{true}, true, "the rule holds"},
    {{false}, true, "the rule does not hold"},
    {{true, true}, true, "all 2 rules hold"},
    {{true, true}, false, "all 2 rules hold, but not every track meets its neighbour"},
    {{false, false, false}, true, "no rule holds"},
    {{true, false}, true, "rule 1 holds; rule 2 does not"},
    {{false, true, true}, true, "rules 2 and 3 hold; rule 1 does not"},
    {{true, false, true, false}, true, "rules 1 and 3 hold; rules 2 and 4 do not"},
    {{}, true, "there are no rules"},
};

INSTANTIATE_TEST_SUITE_P(Holds, RulesHoldWordsTest, ::testing::ValuesIn(Holds));

TEST(LevelWordsTest, SaysTheTitleTheRulesAndHowTheyStand) {
    const auto board = PlainBoard();
    ConstraintList rules;
    rules.push_back(std::make_unique<PathExists>(Cat, Penguin));
    rules.push_back(std::make_unique<PathNotExists>(Dog, Frog));
    const std::vector<bool> holds = RulesHolding(*board, rules);
    // Stops the test here on a wrong size, since the lines below index both entries.
    ASSERT_EQ(holds.size(), 2u);
    // Checked against IsValid for each rule, so the test does not fix whether this board happens
    // to satisfy it.
    EXPECT_EQ(holds[0], IsValid(*board, *rules[0]));
    EXPECT_EQ(holds[1], IsValid(*board, *rules[1]));
    const std::string words = LevelWords("Level 3", rules, *board);
    // The ending is put together from the same helpers, which have exact tests of their own; only
    // the title, the count and the rules are spelled out here.
    EXPECT_EQ(words,
              "Level 3. 2 rules: the cat must be joined to the penguin; the dog must be "
              "kept apart from the frog. " +
                  Sentence(RulesHoldWords(holds, board->IsValid())));
}

// With crossings everywhere the tracks form one network and meet at every side, so the path rule
// holds too. The usual sentence on how the rules stand then gives way to "It is solved already.",
// and a count of one reads "1 rule".
TEST(LevelWordsTest, ASolvedBoardIsSaidToBeSolved) {
    const auto board = PlainBoard();
    FillWithCrossings(*board);
    ConstraintList rules;
    rules.push_back(std::make_unique<PathExists>(Cat, Penguin));
    EXPECT_EQ(LevelWords("Level 1", rules, *board),
              "Level 1. 1 rule: the cat must be joined to the penguin. It is solved already.");
}

// Levels builds its title from the index, 2 giving "Level 3". Daily and Endless take theirs from
// the text, and Shared has a fixed phrase instead of the "Shared" it is given.
TEST(LevelTitleTest, NamesEveryWayToPlay) {
    EXPECT_EQ(LevelTitle(PlayMode::Levels, 2, ""), "Level 3");
    EXPECT_EQ(LevelTitle(PlayMode::Daily, 0, "Dec 24"), "Today's puzzle, Dec 24");
    EXPECT_EQ(LevelTitle(PlayMode::Endless, 0, "Endless 7"), "Endless 7");
    EXPECT_EQ(LevelTitle(PlayMode::Shared, 0, "Shared"), "The shared level");
    EXPECT_EQ(WinWords("Level 3"), "Level 3 is solved: every track meets and every rule holds.");
    // Sentence capitalises the first letter and adds the full stop, so the phrases elsewhere are
    // written without either.
    EXPECT_EQ(Sentence("row 2, column 1: a fork"), "Row 2, column 1: a fork.");
}

}  // namespace
}  // namespace nt::test
