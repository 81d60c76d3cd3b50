// The keys card and the bindings, read against the command table itself: every row with keys
// or a controller button is on the card with its words, every binding leads back to its row,
// and no key or button does two things.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "tests/view/ViewFixture.h"
#include "view/GameControls.h"
#include "view/KeysCard.h"

namespace nt::test {
namespace {

// Slots whose key is KeyCode::Other count as empty and are dropped, and the rest keep their order.
// Unlisted chords stay in, so the binding tests below cover them although the card need not show
// them.
std::vector<KeyBinding> ChordsOf(const CommandRow& row) {
    std::vector<KeyBinding> chords;
    for (const KeyBinding& chord : row.keys) {
        if (chord.key != KeyCode::Other)
            chords.push_back(chord);
    }
    return chords;
}

// The card's lines as the player reads them: each line's three labels.
std::vector<KeysLine> ShownLines(const SceneObject& panel) {
    // The lines are rebuilt from the panel's direct children in child order: an "Action" label
    // opens a line, and "Keys" and "Gamepad" labels fill the line opened last. The card must
    // therefore create a line's action before its other two labels. A "Keys" or "Gamepad" label
    // with no action before it is dropped, which the comparison with KeysLines() would then show.
    std::vector<KeysLine> lines;
    for (std::size_t i = 0; i < panel.ChildCount(); ++i) {
        const SceneObject& child = panel.GetChild(i);
        const TextLabel* const label = child.GetComponent<TextLabel>();
        if (label == nullptr)
            continue;
        if (child.Name() == "Action")
            lines.push_back({label->text, "", ""});
        else if (child.Name() == "Keys" && !lines.empty())
            lines.back().keys = label->text;
        else if (child.Name() == "Gamepad" && !lines.empty())
            lines.back().gamepad = label->text;
    }
    return lines;
}

// Matches a whole entry of a comma-separated cell, not a part of one. Both sides are wrapped in
// separators, so in "Ctrl+Z, U" the name "U" is found as ", U, ", while "Z" is not, because only
// "+" stands before it.
bool Names(const std::string& cell, const std::string& name) {
    return (", " + cell + ", ").find(", " + name + ", ") != std::string::npos;
}

class KeysCardTest : public ViewTest {};

TEST_F(KeysCardTest, EveryRowWithKeysIsOnTheCardWithItsWordsKeysAndButton) {
    KeysCard& card = KeysCard::Open(scene());
    Frame();
    const std::vector<KeysLine> shown = ShownLines(card.Panel());
    // Stops here when no labels were found, since each lookup below would otherwise fail for the
    // same reason.
    ASSERT_FALSE(shown.empty());
    int listed = 0;
    for (const CommandRow& row : Commands) {
        const std::vector<KeyBinding> chords = ChordsOf(row);
        // A row with neither a key nor a controller button needs no line, so it may leave its
        // words null.
        if (chords.empty() && !row.pad)
            continue;
        SCOPED_TRACE(row.name);
        // This has to be fatal: the search below compares each line's action with these words,
        // which must not be null.
        ASSERT_NE(row.words, nullptr) << "a bound command the card does not list";
        // Lines are looked up by their words and not used up, so several rows with the same words
        // may share one line.
        const auto line = std::find_if(shown.begin(), shown.end(),
                                       [&](const KeysLine& l) { return l.action == row.words; });
        ASSERT_NE(line, shown.end());
        ++listed;
        // Each key by its name, or the line names the whole group it belongs to.
        for (const KeyBinding& chord : chords) {
            if (chord.unlisted)
                continue;
            // The chord is described alone, so an arrow comes out under its own name and never as
            // the group. That is why the two group texts are accepted as well.
            const std::string name = DescribeKeys(std::vector<KeyBinding>{chord});
            EXPECT_TRUE(Names(line->keys, name) || line->keys == "Arrow keys" ||
                        line->keys == "Shift + arrow")
                << name << " is not in \"" << line->keys << "\"";
        }
        if (row.pad) {
            const std::string name = DescribePad(std::vector<GamepadButton>{*row.pad});
            EXPECT_TRUE(Names(line->gamepad, name) || line->gamepad == "D-pad, stick")
                << name << " is not in \"" << line->gamepad << "\"";
        }
    }
    // Guards against a pass in which every row was skipped and nothing was checked.
    EXPECT_GT(listed, 0);
    // The loop above only looks for what must be there. This comparison also catches extra lines,
    // a different order and wrong text in a cell.
    EXPECT_EQ(shown, KeysLines()) << "the card shows the lines made from the table";
}

TEST(KeysLines, ReadAsThePlayerIsUsedTo) {
    const std::vector<KeysLine>& lines = KeysLines();
    // Each expected line must be present with all three cells equal, but its position is free and
    // further lines are allowed. An empty last cell means that the line must show no controller
    // button.
    for (const KeysLine& expected : {
             KeysLine{"Move the cursor", "Arrow keys", "D-pad, stick"},
             KeysLine{"Swap with a neighbour", "Shift + arrow", ""},
             KeysLine{"Undo", "Ctrl+Z, U", "B"},
             KeysLine{"Redo", "Ctrl+Y, R", ""},
             KeysLine{"Previous level", "Page Up, [", "Left shoulder"},
             KeysLine{"Music, sound", "M, S", ""},
             KeysLine{"Settings", "O", "Left stick in"},
             KeysLine{"These keys", "F1, ?", "Back"},
             KeysLine{"Close a card, or quit", "Escape", ""},
         }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected.action;
    }
    // Insertion reports false for words already seen. Unique words matter because the card test
    // finds a row's line by them and would stop at the first match.
    std::set<std::string> words;
    for (const KeysLine& line : lines)
        EXPECT_TRUE(words.insert(line.action).second) << line.action << " is on two lines";
}

TEST(Bindings, EveryKeyAndButtonLeadsToItsOwnRow) {
    for (const CommandRow& row : Commands) {
        SCOPED_TRACE(row.name);
        for (const KeyBinding& chord : ChordsOf(row)) {
            // The two events of a chord differ only in the third field, the repeat flag. The
            // modifiers are copied from the chord, so a binding that ignores or mixes up Shift and
            // Ctrl leads to no row or to another one.
            const KeyEvent key{chord.key, true, false, chord.shift, chord.ctrl};
            EXPECT_EQ(CommandForKey(key), row.command) << DescribeKeys(std::vector{chord});
            // A repeat does it again only where the row says so.
            const KeyEvent repeat{chord.key, true, true, chord.shift, chord.ctrl};
            // Only the presence of a command is compared here. A row that does not repeat must
            // give an empty result, not some other command.
            EXPECT_EQ(CommandForKey(repeat).has_value(), row.repeats);
        }
        if (row.pad) {
            EXPECT_EQ(CommandForButton(*row.pad), row.command);
        }
    }
}

TEST(Bindings, NoKeyOrButtonIsBoundTwice) {
    // A binding is the key together with both modifiers, so Ctrl+Z and Ctrl+Shift+Z are two
    // entries and do not clash. The sets live across all rows, so a clash is found within one row
    // as well as between two.
    std::set<std::tuple<KeyCode, bool, bool>> keys;
    std::set<GamepadButton> buttons;
    for (const CommandRow& row : Commands) {
        SCOPED_TRACE(row.name);
        for (const KeyBinding& chord : ChordsOf(row)) {
            EXPECT_TRUE(keys.insert({chord.key, chord.shift, chord.ctrl}).second)
                << DescribeKeys(std::vector{chord}) << " is bound twice";
        }
        if (row.pad) {
            EXPECT_TRUE(buttons.insert(*row.pad).second) << DescribePad(std::vector{*row.pad});
        }
    }
}

TEST(Bindings, EveryButtonOfTheBarsHasAName) {
    std::set<std::string> names;
    for (const CommandRow& row : Commands) {
        // Names must differ even between rows without a button. KeyboardTest records presses by
        // these names, and two equal ones could not be told apart there.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " names two rows";
        // The level grid is the one command that may have a place on a bar without a picture.
        if (row.place != BarPlace::None && row.command != Command::LevelGrid) {
            EXPECT_NE(row.picture, nullptr) << row.name << " has a button but no picture";
        }
        if (row.offPicture != nullptr) {
            EXPECT_NE(row.picture, nullptr) << row.name;
        }
    }
}

struct DescribeCase {
    const char* name;
    std::vector<KeyBinding> chords;
    const char* text;
};

class DescribeTable : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(DescribeTable, WritesKeysAsTheCardShowsThem) {
    EXPECT_EQ(DescribeKeys(GetParam().chords), GetParam().text);
}

// The flags in a chord are Shift, then Ctrl, as "Ctrl+Z" from {Z, false, true} shows. The arrows
// collapse into a group only when all four are there with the same modifiers, in whatever order.
// Chords that read the same are written once.
const DescribeCase DescribeCases[] = {
    {"Nothing", {}, ""},
    {"ALetter", {{KeyCode::G}}, "G"},
    {"EveryLetterByItsName", {{KeyCode::A}, {KeyCode::K}, {KeyCode::Z}}, "A, K, Z"},
    {"ControlAndShift", {{KeyCode::Z, true, true}}, "Ctrl+Shift+Z"},
    {"TwoKeys", {{KeyCode::Z, false, true}, {KeyCode::U}}, "Ctrl+Z, U"},
    {"TheArrows",
     {{KeyCode::Left}, {KeyCode::Up}, {KeyCode::Right}, {KeyCode::Down}},
     "Arrow keys"},
    {"TheArrowsWithShift",
     {{KeyCode::Up, true}, {KeyCode::Down, true}, {KeyCode::Left, true}, {KeyCode::Right, true}},
     "Shift + arrow"},
    {"ThreeArrowsAreNotTheGroup",
     {{KeyCode::Up}, {KeyCode::Down}, {KeyCode::Left}},
     "Up, Down, Left"},
    {"MixedModifiersAreNotTheGroup",
     {{KeyCode::Up, true}, {KeyCode::Down}, {KeyCode::Left}, {KeyCode::Right}},
     "Shift+Up, Down, Left, Right"},
    {"ASecondSpellingOnce", {{KeyCode::PageUp}, {KeyCode::PageUp}}, "Page Up"},
};
INSTANTIATE_TEST_SUITE_P(Keys, DescribeTable, ::testing::ValuesIn(DescribeCases), CaseName());

}  // namespace
}  // namespace nt::test
