// The table of stored keys: its rows are sound, keys with a pattern are found by their parts,
// damaged values of each type become what the rows say, and docs/stored-keys.md lists exactly
// the table's rows.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "game/StoredKeys.h"
#include "levels/Level.h"
#include "tests/support/HeldValue.h"

namespace nt {
namespace {

// Checks the table of stored keys from four sides. The rows themselves must be consistent, and a
// key must lead back to its one row, also when part of it varies. Values of the wrong kind or
// range are put in a memory store, read through the typed keys and then passed to the check that
// keeps or replaces them. Finally each row is rendered as a line of the Markdown document and
// compared with the file, so a change to a row's words, default or damage rule has to be made in
// both places.
TEST(StoredKeys, RowsHaveOneNameEachADefaultInRangeAndWordsForEveryColumn) {
    std::set<std::string> names;
    for (const StoredKey* row : StoredKeys::All()) {
        SCOPED_TRACE(row->name);
        EXPECT_TRUE(names.insert(row->name).second) << "a second row of the same name";
        // An angle bracket in the name and a `part` go together: a pattern without a part could
        // not be filled in, and a part without a placeholder would have no place in the key.
        EXPECT_EQ(std::string(row->name).find('<') != std::string::npos, row->part != nullptr);
        // Numbers and switches both keep their default in `number`, so both need it within `least`
        // and `most`. Text rows use `text` instead, which has to stay null for the others.
        if (row->type != StoredType::Text) {
            EXPECT_LE(row->least, row->number);
            EXPECT_LE(row->number, row->most);
            EXPECT_EQ(row->text, nullptr);
        }
        for (const char* words : {row->allowed, row->owner, row->meaning, row->damaged})
            EXPECT_NE(std::string(words), "");
    }
    // No key of one row is a key of another.
    for (const StoredKey* row : StoredKeys::All()) {
        // Rows with a part are left out because their name is a pattern and not a key: looking up
        // "<way>Tiles" finds nothing. For a plain name, getting another row back means that row
        // claims the key too.
        if (row->part == nullptr) {
            EXPECT_EQ(StoredKeys::Find(row->name), row) << row->name;
        }
    }
}

TEST(StoredKeys, LevelIndicesReachTheLastLevelOfTheCatalogue) {
    for (const StoredKey* row :
         {&StoredKeys::CurrentLevel.row, &StoredKeys::LastUnlockedLevel.row}) {
        EXPECT_EQ(row->least, 0) << row->name;
        // Ties the rows to the catalogue's size: when levels are added or removed, the upper end
        // of both ranges has to follow.
        EXPECT_EQ(row->most, Level::Count() - 1) << row->name;
    }
}

TEST(StoredKeys, FindsPlainKeysAndEveryPartOfAPatternAndNothingElse) {
    // The refused keys sit close to valid ones: level 48 is one past the last index, 07 has a
    // leading zero, "levelBest" has an empty part, and "code2e0kBest" differs from an accepted key
    // only in case. Matching has to cover the whole key, hence "dailyTilesX".
    const struct {
        const char* key;
        const StoredKey* row;
    } cases[] = {
        {"currentLevel", &StoredKeys::CurrentLevel.row},
        {"dailyTiles", &StoredKeys::WayTiles.row},
        {"endlessHistory", &StoredKeys::WayHistory.row},
        {"sharedBoardChanges", &StoredKeys::WayBoardChanges.row},
        {"dailyBoardCode", &StoredKeys::WayBoardCode.row},
        {"endless", &StoredKeys::Endless.row},
        {"level0Best", &StoredKeys::LevelBest.row},
        {"level47Stars", &StoredKeys::LevelStars.row},
        {"code2E0KBest", &StoredKeys::CodeBest.row},
        {"code2H1Z3Stars", &StoredKeys::CodeStars.row},
        {"level48Best", nullptr},
        {"level07Best", nullptr},
        {"levelBest", nullptr},
        {"code2e0kBest", nullptr},
        {"codeABCStars", nullptr},
        {"weeklyTiles", nullptr},
        {"Tiles", nullptr},
        {"<way>Tiles", nullptr},
        {"dailyTilesX", nullptr},
        {"currentlevel", nullptr},
        {"fromANewerVersion", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredKeys::Find(c.key), c.row) << c.key;
    EXPECT_EQ(StoredKeys::WayTiles.row.Key("daily"), "dailyTiles");
    // Key() throws for a part the pattern does not allow, for a missing part, and for a part given
    // to a row that has none, so a misspelt key cannot reach the store unnoticed.
    EXPECT_THROW((void)StoredKeys::WayTiles.row.Key("weekly"), std::logic_error);
    EXPECT_THROW((void)StoredKeys::WayTiles.row.Key(), std::logic_error);
    EXPECT_THROW((void)StoredKeys::Tiles.row.Key("daily"), std::logic_error);
}

// A part in the middle of a key, as a row per level would have it ("level7Best").
bool IsLevelIndex(std::string_view part) {
    // The size is tested first, so part[0] is not touched when the part is empty, as it is for
    // "levelBest".
    return part.size() == 1 && part[0] >= '0' && part[0] <= '9';
}
// Lives at namespace scope because the constexpr row below stores its address, which must be a
// constant.
const KeyPart LevelIndexPart{"level", "0 … 9", &IsLevelIndex};
// The default 0 lies below `least` on purpose for this test: a missing best reads as 0, while a 0
// actually found in the store counts as damaged.
constexpr NumberKey LevelBest = NumberRow({
    .name = "level<level>Best",
    .number = 0,
    .least = 1,
    .allowed = "1 on",
    .owner = "a test",
    .meaning = "fewest moves",
    .damaged = "the best is forgotten",
    .part = &LevelIndexPart,
});

TEST(StoredKeys, APartMayStandAnywhereInTheKey) {
    EXPECT_EQ(LevelBest.row.Key("7"), "level7Best");
    for (const char* key : {"level7Best", "level0Best"})
        EXPECT_TRUE(LevelBest.row.Matches(key)) << key;
    // These fail in turn for an empty part, a two-digit part, a missing end, a missing start and
    // extra text in front.
    for (const char* key : {"levelBest", "level10Best", "level7", "7Best", "xlevel7Best"})
        EXPECT_FALSE(LevelBest.row.Matches(key)) << key;

    MemoryStore store;
    EXPECT_EQ(ReadStored(store, LevelBest, "3"), 0);
    WriteStored(store, LevelBest, 12, "3");
    EXPECT_EQ(store.GetInt("level3Best", 0), 12);
    // Written straight to the store, past the typed key, to plant a value below the row's least of
    // 1.
    store.SetInt("level4Best", 0);
    std::vector<std::string> lines;
    // KeepStored returns false when the value breaks the row's rule and hands the callback one
    // line, which names the full key and ends with the row's `damaged` words.
    EXPECT_FALSE(KeepStored(store, LevelBest.row, "4",
                            [&](std::string_view line) { lines.emplace_back(line); }));
    EXPECT_EQ(lines,
              std::vector<std::string>{"The stored \"level4Best\" (the number 0) is not a whole "
                                       "number from 1 on; the best is forgotten."});
    EXPECT_TRUE(KeepStored(store, LevelBest.row, "3", [](std::string_view) {}));
}

using test::HeldValue;
using test::OtherKind;

// One value put in the store and what must become of it. `part` is empty for rows without a
// pattern, and an empty HeldValue stands for nothing stored or no text read.
struct DamagedCase {
    const StoredKey* row;
    const char* part;
    HeldValue stored;
    // What the row's typed read gives: a number, a switch's 1 or 0, a text or none.
    HeldValue reads;
    // What the store holds after the start-up check, and its log line (none when empty).
    HeldValue after;
    const char* line;
};

// Wraps the row in the key type that fits it, so one test can go through all three typed reads.
// Results are brought to one comparable type: a switch becomes 1 or 0, and a text that is absent
// falls through to the empty value at the end.
HeldValue Read(const MemoryStore& store, const StoredKey& row, const char* part) {
    switch (row.type) {
        case StoredType::Number:
            return ReadStored(store, NumberKey{row}, part);
        case StoredType::Switch:
            return ReadStored(store, SwitchKey{row}, part) ? 1 : 0;
        case StoredType::Text:
            if (auto text = ReadStored(store, TextKey{row}, part))
                return *text;
            break;
    }
    return std::monostate{};
}

class DamagedValue : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedValue, ReadsAsTheRowSaysAndIsReplacedOrKeptWithItsLine) {
    const DamagedCase& c = GetParam();
    MemoryStore store;
    const std::string key = c.row->Key(c.part);
    test::PutIn(store, key, c.stored);
    // Read before KeepStored runs, because that call may replace the value. A count of -1 still
    // reads as -1 here and is 0 only afterwards.
    EXPECT_EQ(Read(store, *c.row, c.part), c.reads) << test::Show(Read(store, *c.row, c.part));

    std::vector<std::string> lines;
    const bool kept =
        KeepStored(store, *c.row, c.part, [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(test::HeldIn(store, key), c.after) << test::Show(test::HeldIn(store, key));
    // The value was kept exactly when no line is expected, so the empty `line` of a case also
    // states the return value.
    EXPECT_EQ(kept, std::string(c.line).empty());
    EXPECT_EQ(lines, std::string(c.line).empty() ? std::vector<std::string>{}
                                                 : std::vector<std::string>{c.line});
}

// These are references, so &Count is the address of the table's own row and not of a copy.
const StoredKey& Count = StoredKeys::BoardChanges.row;
// From here on plain `Level` means this row and hides the class. `Level::` would still find the
// class, since lookup before `::` skips variables.
const StoredKey& Level = StoredKeys::CurrentLevel.row;
const StoredKey& Music = StoredKeys::MusicOn.row;
const StoredKey& Help = StoredKeys::HelpSeen.row;
const StoredKey& Tiles = StoredKeys::Tiles.row;
const StoredKey& Colours = StoredKeys::Palette.row;

// Reading does not apply the range: a level of 48 reads as 48 until the check puts 0 in its place.
// The kind does matter to a read, as the text "7" is not parsed and gives the default. Nothing is
// written for a missing value: the palette reads as "standard" while the store stays empty. Kept
// rows stay as found and log nothing, even for 99 as the last unlocked level.
INSTANTIATE_TEST_SUITE_P(
    EachType, DamagedValue,
    ::testing::Values(
        // Numbers: replaced by the default when of another kind or out of range.
        DamagedCase{&Count, "", {}, 0, {}, ""}, DamagedCase{&Count, "", 5, 5, 5, ""},
        DamagedCase{&Count, "", -1, -1, 0,
                    "The stored \"boardChanges\" (the number -1) is not a whole number from 0 "
                    "on; the moves are counted from 0."},
        DamagedCase{&Count, "", std::string("7"), 0, 0,
                    "The stored \"boardChanges\" (\"7\") is not a whole number from 0 on; the "
                    "moves are counted from 0."},
        DamagedCase{&Count, "", OtherKind{"5.5"}, 0, 0,
                    "The stored \"boardChanges\" (a value of another kind) is not a whole "
                    "number from 0 on; the moves are counted from 0."},
        DamagedCase{&Level, "", 48, 48, 0,
                    "The stored \"currentLevel\" (the number 48) is not a whole number from 0 "
                    "to 47; the first level is played."},
        DamagedCase{&StoredKeys::Endless.row, "", 0, 0, 1,
                    "The stored endless level number (the number 0) is not a whole number from "
                    "1 on; the run starts again at level 1."},
        DamagedCase{&StoredKeys::WayBoardChanges.row, "daily", -2, -2, 0,
                    "The stored \"dailyBoardChanges\" (the number -2) is not a whole number "
                    "from 0 on; the moves are counted from 0."},
        // A kept number reads as stored.
        DamagedCase{&StoredKeys::LastUnlockedLevel.row, "", 99, 99, 99, ""},
        DamagedCase{&StoredKeys::LastUnlockedLevel.row, "", std::string("9"), 0, std::string("9"),
                    ""},
        // Switches: on exactly at 1; a value of another kind reads as the default; kept.
        DamagedCase{&Music, "", {}, 1, {}, ""}, DamagedCase{&Music, "", 0, 0, 0, ""},
        DamagedCase{&Music, "", 2, 0, 2, ""}, DamagedCase{&Music, "", -1, 0, -1, ""},
        DamagedCase{&Music, "", std::string("0"), 1, std::string("0"), ""},
        DamagedCase{&Music, "", OtherKind{"true"}, 1, OtherKind{}, ""},
        DamagedCase{&Help, "", std::string("1"), 0, std::string("1"), ""},
        DamagedCase{&Help, "", 1, 1, 1, ""},
        // Texts: one of another kind is replaced by the default, or an empty text.
        DamagedCase{&Tiles, "", {}, {}, {}, ""},
        DamagedCase{&Tiles, "", std::string("whatever"), std::string("whatever"),
                    std::string("whatever"), ""},
        DamagedCase{&Tiles,
                    "",
                    12,
                    {},
                    std::string(),
                    "The stored \"tiles\" (the number 12) is no text; the board is dealt "
                    "afresh."},
        DamagedCase{&StoredKeys::WayHistory.row,
                    "shared",
                    OtherKind{"[1]"},
                    {},
                    std::string(),
                    "The stored \"sharedHistory\" (a value of another kind) is no text; the "
                    "undo history starts afresh."},
        DamagedCase{&Colours, "", {}, std::string("standard"), {}, ""},
        DamagedCase{&Colours, "", 1, std::string("standard"), std::string("standard"),
                    "The stored \"palette\" (the number 1) is no text; the standard colours "
                    "are used."},
        DamagedCase{&StoredKeys::Mode.row, "", {}, std::string("levels"), {}, ""},
        // A kept text of another kind reads as none and stays.
        DamagedCase{&StoredKeys::WayBoardCode.row, "endless", 3, {}, 3, ""}));

// ---- the documentation ----

std::string Cell(std::string text) {
    std::string escaped;
    for (const char c : text) {
        // A bare pipe would end the Markdown table cell early, so "a|b" is written as "a\|b".
        if (c == '|')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string TypeWord(StoredType type) {
    switch (type) {
        case StoredType::Number:
            return "number";
        case StoredType::Switch:
            return "switch";
        case StoredType::Text:
            // Text leaves the switch for the return below, which also gives the function a result
            // on every path.
            break;
    }
    return "text";
}

std::string DefaultWords(const StoredKey& row) {
    // Covers switches as well, whose default is printed as the number 1 or 0.
    if (row.type != StoredType::Text)
        return std::to_string(row.number);
    // A null `text` means the row has no default and prints as none; otherwise the default is
    // quoted, as in "standard".
    return row.text != nullptr ? "\"" + std::string(row.text) + "\"" : "none";
}

std::string DamagedWords(const StoredKey& row) {
    if (row.onDamage == OnDamage::Kept)
        return std::string("kept; ") + row.damaged;
    // Unlike the default column, a null `text` gives "an empty text" here, because that is what
    // the check writes: a damaged "tiles" ends up as an empty string.
    const std::string by = row.type != StoredType::Text ? std::to_string(row.number)
                           : row.text != nullptr        ? "\"" + std::string(row.text) + "\""
                                                        : "an empty text";
    return "logged and replaced by " + by + "; " + row.damaged;
}

// The table's line of docs/stored-keys.md for `row`.
std::string DocumentLine(const StoredKey& row) {
    // The columns are name, type, default, allowed values, owner, meaning and damage. The result
    // is compared as a whole string, so spacing and backticks must match the document exactly.
    std::string line = "| `" + std::string(row.name) + "` | " + TypeWord(row.type) + " | ";
    line += Cell(DefaultWords(row)) + " | " + Cell(row.allowed) + " | " + Cell(row.owner) + " | ";
    line += Cell(row.meaning) + " | " + Cell(DamagedWords(row)) + " |";
    return line;
}

TEST(StoredKeys, TheDocumentListsEveryRowAndNothingElse) {
    // The path is joined to the macro by the compiler, so NT_SOURCE_DIR has to be defined as a
    // string literal.
    std::ifstream file(NT_SOURCE_DIR "/docs/stored-keys.md");
    ASSERT_TRUE(file) << "docs/stored-keys.md is missing";
    std::vector<std::string> documented;
    for (std::string line; std::getline(file, line);) {
        // Only lines that open with a pipe, a space and a backtick count as rows, which passes
        // over prose, the table's heading and its separator. A row written with another opening is
        // skipped and then shows up as missing.
        if (line.starts_with("| `"))
            documented.push_back(line);
    }
    std::vector<std::string> expected;
    std::string table;
    for (const StoredKey* row : StoredKeys::All()) {
        expected.push_back(DocumentLine(*row));
        table += expected.back() + "\n";
    }
    // Comparing the vectors also checks order and repeats, so the document has to follow the order
    // of All(). On failure the message holds the complete expected rows, ready to be pasted into
    // the document.
    EXPECT_EQ(documented, expected) << "the table's rows, for docs/stored-keys.md:\n" << table;
}

}  // namespace
}  // namespace nt
