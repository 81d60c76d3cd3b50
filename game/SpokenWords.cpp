/*
 * Builds plain phrases from the board, its tiles and the rules, without keeping state or changing
 * the model, so the functions can be called alone and in any order. Small helpers name sides,
 * animals and tile kinds; TileWords and RuleWords join these into phrases, and CellReport and
 * LevelWords join phrases into whole reports. Phrases meant for nesting come back in lower case
 * without a full stop, and Sentence finishes one that has to stand alone. Row and column arguments
 * index board.Tiles directly, so they must lie inside the grid.
 */
#include "game/SpokenWords.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/ArgumentOutOfRange.h"
#include "model/Connections.h"
#include "solve/BoardConstraint.h"

namespace nt {

namespace {

// Sides are named counter-clockwise from the top, the way the rotations turn.
constexpr std::array<Direction, 4> SpokenOrder{Direction::Up, Direction::Left, Direction::Down,
                                               Direction::Right};

// The place of a side in SpokenOrder, 0 for the top to 3 for the right, which TileWords sorts by
// through FirstSpokenSide. A value that is none of the four throws.
int SpokenRank(Direction side) {
    for (std::size_t i = 0; i < SpokenOrder.size(); ++i) {
        if (SpokenOrder[i] == side)
            return static_cast<int>(i);
    }
    throw ArgumentOutOfRange("side", static_cast<int>(side));
}

// "a", "a and b", "a, b and c".
std::string ListWords(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The separator goes in front of an item, so the first gets none. Of three items, the
        // second is preceded by ", " and the third by " and "; of two, the second is already the
        // last and no comma appears. No items give an empty text.
        if (i > 0)
            out += i + 1 == items.size() ? " and " : ", ";
        out += items[i];
    }
    return out;
}

std::string AnimalsWords(const std::vector<Animal>& animals) {
    // ListWords would give an empty text here and leave the rule without a word on this side.
    if (animals.empty())
        return "no animal";
    std::vector<std::string> names;
    for (Animal animal : animals)
        names.push_back("the " + std::string(AnimalWord(animal)));
    return ListWords(names);
}

// The sides of one track in the spoken order.
std::vector<std::string> SidesOf(ConnectionSet set) {
    std::vector<std::string> sides;
    // Walking SpokenOrder and testing bits, instead of walking the set, makes the order spoken
    // independent of the order in which the set yields its sides.
    for (Direction side : SpokenOrder) {
        if ((set.Mask() & DirectionBit(side)) != 0)
            sides.emplace_back(SideWord(side));
    }
    return sides;
}

// The lowest SpokenRank in the set, the sort key of a track. An empty set gives 4, one past the
// last rank, so it would sort behind the tracks that have sides.
int FirstSpokenSide(ConnectionSet set) {
    int first = static_cast<int>(SpokenOrder.size());
    for (Direction side : set)
        first = std::min(first, SpokenRank(side));
    return first;
}

std::string_view KindWords(TileType type) {
    switch (type) {
        case TileType::Turn:
            return "a turn";
        case TileType::Pass:
            return "a pass";
        case TileType::Fork:
            return "a fork";
        case TileType::Crossing:
            return "a crossing";
        case TileType::Bridge:
            return "a bridge";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new
    // TileType; at run time an unnamed value ends here.
    throw ArgumentOutOfRange("type", static_cast<int>(type));
}

// Changes ASCII letters alone: a text that starts with a digit or with a byte of a longer UTF-8
// character stays as it is.
void Capitalize(std::string& text) {
    if (!text.empty() && text.front() >= 'a' && text.front() <= 'z')
        text.front() = static_cast<char>(text.front() - 'a' + 'A');
}

// Expects at least one number: {2} gives "rule 2" and {1, 3, 4} gives "rules 1, 3 and 4".
std::string RuleNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> items;
    for (int number : numbers)
        items.push_back(std::to_string(number));
    return (numbers.size() == 1 ? "rule " : "rules ") + ListWords(items);
}

}  // namespace

std::string_view AnimalWord(Animal animal) {
    // The animal's value is the index, so the words must stay in the order of the enum. A word too
    // few would still compile and leave an empty one at the end.
    static constexpr std::array<std::string_view, ItemMethods::Count> words{
        "fish",     "cat",     "bird", "pig",   "dog",       "rabbit",
        "elephant", "rooster", "frog", "mouse", "butterfly", "penguin"};
    const auto value = static_cast<int>(animal);
    // Checked while still signed: a negative value cast to std::size_t would become a huge index.
    if (value < 0 || value >= ItemMethods::Count)
        throw ArgumentOutOfRange("animal", value);
    return words[static_cast<std::size_t>(value)];
}

std::string_view SideWord(Direction side) {
    switch (side) {
        case Direction::Up:
            return "top";
        case Direction::Down:
            return "bottom";
        case Direction::Left:
            return "left";
        case Direction::Right:
            return "right";
    }
    throw ArgumentOutOfRange("side", static_cast<int>(side));
}

std::string RuleWords(const Constraint& rule) {
    // Only the size of From decides on "each"; several animals in To change nothing but the list
    // at the end.
    const bool each = rule.From.size() > 1;
    // Any type other than PathExists is worded as keeping apart, so a further ConstraintType would
    // need a verb of its own here.
    const std::string verb =
        rule.Type == ConstraintType::PathExists ? "joined to" : "kept apart from";
    return AnimalsWords(rule.From) + " must " + (each ? "each " : "") + "be " + verb + " " +
           AnimalsWords(rule.To);
}

std::string TileWords(const Tile& tile, bool changed) {
    std::string out(KindWords(tile.Type));
    out += changed ? ", now joining " : ", joining ";
    // A crossing is worded by its type alone; its separate tracks are not spelled out.
    if (tile.Type == TileType::Crossing)
        return out + "all four sides";
    // A copy, so that sorting leaves the tile's own connections in their order. Tracks are ordered
    // by their first spoken side: bottom–right has key 2 and top–left has key 0, so top–left is
    // said first.
    std::vector<ConnectionSet> tracks(tile.GetConnections().begin(), tile.GetConnections().end());
    std::sort(tracks.begin(), tracks.end(), [](ConnectionSet a, ConnectionSet b) {
        return FirstSpokenSide(a) < FirstSpokenSide(b);
    });
    if (tracks.size() == 1)
        return out + ListWords(SidesOf(tracks[0]));
    // Separate tracks: each said as one side "with" the other, so no two sound joined.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const std::vector<std::string> sides = SidesOf(tracks[i]);
        // Of two tracks the second is also the last, which gives "top with left, and bottom with
        // right".
        if (i > 0)
            out += i + 1 == tracks.size() ? ", and " : ", ";
        for (std::size_t k = 0; k < sides.size(); ++k) {
            if (k > 0)
                out += " with ";
            out += sides[k];
        }
    }
    return out;
}

std::string CellWords(int row, int column) {
    // Rows are flipped because the board counts them from the bottom: on three rows, row 2 is said
    // as "row 1" and row 0 as "row 3". Columns only shift by one.
    return "row " + std::to_string(Board::Rows - row) + ", column " + std::to_string(column + 1);
}

std::string CellReport(const Board& board, int row, int column, CellChange change) {
    const Tile& tile =
        *board.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    std::string out = CellWords(row, column) + ": ";
    // An arrival puts "now" before the kind of tile, while a turn has TileWords say "now joining";
    // a change is one or the other, so "now" is said at most once.
    if (change == CellChange::Arrived)
        out += "now ";
    out += TileWords(tile, change == CellChange::Turned);
    std::vector<std::string> misfits;
    for (Direction side : SpokenOrder) {
        int nRow = 0;
        int nColumn = 0;
        Board::FindNeighborPosition(row, column, side, nRow, nColumn);
        // A side on the board's edge has no neighbour and cannot be a misfit. The test must come
        // before the indexing below, where a position of -1 would turn into a huge index.
        if (nRow < 0 || nRow >= Board::Rows || nColumn < 0 || nColumn >= Board::Columns)
            continue;
        const Tile& neighbor =
            *board.Tiles[static_cast<std::size_t>(nRow)][static_cast<std::size_t>(nColumn)];
        if (!TracksMeet(tile.GetConnections(), side, neighbor.GetConnections()))
            misfits.emplace_back(SideWord(side));
    }
    if (misfits.empty())
        return out + "; fits on every side";
    return out + "; does not fit on the " + ListWords(misfits) +
           (misfits.size() == 1 ? " side" : " sides");
}

std::string NoTurnWords(const Board& board, int row, int column, bool solved) {
    // Tested first, so on a solved board even a tile that could turn gets this answer.
    if (solved)
        return CellWords(row, column) + ": the level is solved, so its tiles stay as they are";
    // Whether the tile can turn is not checked here: the words fit only when the caller knows that
    // it takes no turn.
    const Tile& tile =
        *board.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return CellWords(row, column) + ": " + std::string(KindWords(tile.Type)) + " does not turn";
}

std::string PickUpWords(const Board& board, int row, int column) {
    const Tile& tile =
        *board.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    return CellWords(row, column) + ": picked up " + std::string(KindWords(tile.Type));
}

std::string CarryWords(const Tile& carried, const Board& board, int row, int column) {
    const Tile& under =
        *board.Tiles[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    std::string out = CellWords(row, column) + ": carrying " + std::string(KindWords(carried.Type));
    // Compared by address, not by kind, since the board may hold two forks. `carried` must
    // therefore be the board's own tile; a copy of it would be described as lying over another
    // tile.
    if (&under == &carried)
        return out + " over its own cell";
    return out + " over " + TileWords(under, false);
}

std::string RulesHoldWords(const std::vector<bool>& holds, bool tracksMeet) {
    std::vector<int> holding;
    std::vector<int> failing;
    // Sorts each rule's number, counted from 1, into one of the two lists: {true, false, true}
    // gives holding 1 and 3, failing 2.
    for (std::size_t k = 0; k < holds.size(); ++k)
        (holds[k] ? holding : failing).push_back(static_cast<int>(k) + 1);
    // Must come before the test of `failing`, which is empty here too and would lead to "all 0
    // rules hold".
    if (holds.empty())
        return "there are no rules";
    if (failing.empty()) {
        std::string out = holds.size() == 1 ? "the rule holds"
                                            : "all " + std::to_string(holds.size()) + " rules hold";
        return tracksMeet ? out : out + ", but not every track meets its neighbour";
    }
    if (holding.empty())
        return holds.size() == 1 ? "the rule does not hold" : "no rule holds";
    // Both lists have entries by now, as RuleNumbers needs: "rules 1 and 3 hold; rule 2 does not".
    return RuleNumbers(holding) + (holding.size() == 1 ? " holds; " : " hold; ") +
           RuleNumbers(failing) + (failing.size() == 1 ? " does not" : " do not");
}

// Uses the free IsValid, which judges one rule; the board's own IsValid is a separate question
// that LevelWords asks for the tracks.
std::vector<bool> RulesHolding(const Board& board, const ConstraintList& rules) {
    std::vector<bool> holds;
    holds.reserve(rules.size());
    for (const auto& rule : rules)
        holds.push_back(IsValid(board, *rule));
    return holds;
}

std::string LevelWords(std::string_view title, const ConstraintList& rules, const Board& board) {
    std::string out(title);
    out += ". ";
    out += rules.size() == 1 ? "1 rule: " : std::to_string(rules.size()) + " rules: ";
    for (std::size_t k = 0; k < rules.size(); ++k) {
        if (k > 0)
            out += "; ";
        out += RuleWords(*rules[k]);
    }
    const std::vector<bool> holds = RulesHolding(board, rules);
    const bool allHold = std::find(holds.begin(), holds.end(), false) == holds.end();
    // Solved takes both: no failing rule and a valid board. When only the rules hold, the line
    // below adds that not every track meets its neighbour.
    if (allHold && board.IsValid())
        return out + ". It is solved already.";
    return out + ". " + Sentence(RulesHoldWords(holds, board.IsValid()));
}

// Only Levels uses `level`, and Shared uses neither argument.
std::string LevelTitle(PlayMode mode, int level, std::string_view label) {
    switch (mode) {
        case PlayMode::Levels:
            return "Level " + std::to_string(level + 1);
        case PlayMode::Daily:
            return "Today's puzzle, " + std::string(label);
        case PlayMode::Endless:
            return std::string(label);
        case PlayMode::Shared:
            return "The shared level";
    }
    // Reached only by a value outside the enum, which falls back to the label instead of throwing
    // as the other switches here do.
    return std::string(label);
}

// Works on its own copy of the words. Empty text stays empty, and a full stop already at the end
// is not doubled.
std::string Sentence(std::string words) {
    Capitalize(words);
    if (!words.empty() && words.back() != '.')
        words += '.';
    return words;
}

// Looks at no board, so it is true only when the caller has already found the level solved.
std::string WinWords(std::string_view title) {
    return std::string(title) + " is solved: every track meets and every rule holds.";
}

std::string RulePageWords(int page, int pages, const ConstraintList& rules,
                          const std::vector<int>& pageOfRule) {
    std::string out = "Rules " + std::to_string(page + 1) + " of " + std::to_string(pages) + ": ";
    bool first = true;
    // Stops at the shorter of the two lists, so a rule without a page entry is left out.
    for (std::size_t k = 0; k < rules.size() && k < pageOfRule.size(); ++k) {
        if (pageOfRule[k] != page)
            continue;
        // `first` picks the separator, not k, because a later page may begin at k = 2; that rule
        // is still called "rule 3", its number in the level.
        out += (first ? "rule " : "; rule ") + std::to_string(k + 1) + ", " + RuleWords(*rules[k]);
        first = false;
    }
    return Sentence(out);
}

std::string CardOpenWords(std::string_view card) {
    return Sentence(std::string(card) + " card");
}

// `front` ends the sentence, so a title that brings its own full stop gets no second one.
std::string CardClosedWords(std::string_view card, std::string_view front) {
    return Sentence(std::string(card) + " card closed; back to " + std::string(front));
}

}  // namespace nt
