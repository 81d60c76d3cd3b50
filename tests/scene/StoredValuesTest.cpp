// The real scene over its store: every key it writes while played is a row of the stored keys'
// table, keys it does not know stay as they were, and each owner turns a damaged value into
// what its row says at the start, with its one line.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/StoredKeys.h"
#include "generate/Daily.h"
#include "tests/soak/NullGame.h"
#include "tests/support/HeldValue.h"

namespace nt::test {
namespace {

const std::int64_t Noon = DailyPuzzle::DayNumber(CivilDate{2024, 12, 24}) * 86400 + 43200;

class SceneOverStore : public ::testing::Test {
  protected:
    void Start(NullGameOptions options) {
        game.reset();
        game = std::make_unique<NullGame>(options);
        game->null.clock.SetUtcSeconds(Noon);
        game->Settle();
    }
    void TapText(const std::string& text) {
        ASSERT_TRUE(game->TapText(text)) << "\"" << text << "\" is not shown once";
    }

    std::unique_ptr<NullGame> game;
};

class StoredValues : public SceneOverStore {
  protected:
    // The middle tile; its place is read off a game of its own, so before this one starts.
    void TurnATile() {
        game->Tap(_centres[1][1]);
        game->Wait(1.0);
    }

  private:
    std::array<std::array<Vector2, 3>, 3> _centres = CellCentres({720.0f, 1280.0f});
};

TEST_F(StoredValues, EveryKeyWrittenInEachWayToPlayIsARowAndUnknownKeysStayAsTheyWere) {
    NullGameOptions options;
    options.stored = {{"fromANewerVersion", std::string("kept")}, {"aNumberOfTomorrow", 5}};
    options.storedOther = {{"aListOfTomorrow", "[1,2]"}};
    Start(options);
    TurnATile();
    TapText("1");
    TapText("Daily");
    TurnATile();
    TapText("Dec 24");
    TapText("Code");
    for (const char* key : {"2", "M", "Z", "8", "A", "Open"})
        TapText(key);
    TurnATile();
    TapText("Shared");
    TapText("1");
    TurnATile();
    game->store.Flush();

    for (const char* key : {"tiles", "dailyTiles", "sharedTiles", "mode"})
        EXPECT_TRUE(game->store.HasKey(key)) << key << ": the play did not reach it";
    for (const std::string& key : game->store.Keys()) {
        if (key == "fromANewerVersion" || key == "aNumberOfTomorrow" || key == "aListOfTomorrow")
            continue;
        EXPECT_NE(StoredKeys::Find(key), nullptr) << key << " is written but is no row";
    }
    EXPECT_EQ(game->store.GetString("fromANewerVersion"), "kept");
    EXPECT_EQ(game->store.GetInt("aNumberOfTomorrow", 0), 5);
    EXPECT_EQ(game->store.KindOf("aListOfTomorrow"), StoredKind::Other);
    EXPECT_TRUE(game->null.log.Errors().empty());
}

struct DamagedCase {
    const char* key;
    // Stored before the start: a number, a text, or a value of another kind.
    HeldValue stored;
    // What the key holds once the game has started; nothing means the row's default (an empty
    // text for a text without one).
    HeldValue after;
    // A part of the one error line; none for a kept value.
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const DamagedCase& c) {
    return out << c.key << " = " << Show(c.stored);
}

class DamagedAtStart : public SceneOverStore, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedAtStart, BecomesWhatItsRowSaysWithOneLine) {
    const DamagedCase& c = GetParam();
    const StoredKey* row = StoredKeys::Find(c.key);
    ASSERT_NE(row, nullptr);
    NullGameOptions options;
    if (const int* number = std::get_if<int>(&c.stored))
        options.stored = {{c.key, *number}};
    else if (const std::string* text = std::get_if<std::string>(&c.stored))
        options.stored = {{c.key, *text}};
    else
        options.storedOther = {{c.key, std::get<OtherKind>(c.stored).json}};
    Start(options);

    HeldValue expected = c.after;
    if (std::holds_alternative<std::monostate>(expected) && row->type == StoredType::Text)
        expected = std::string(row->text != nullptr ? row->text : "");
    else if (std::holds_alternative<std::monostate>(expected))
        expected = row->number;
    EXPECT_EQ(HeldIn(game->store, c.key), expected) << Show(HeldIn(game->store, c.key));

    const std::vector<std::string> errors = game->null.log.Errors();
    if (c.line == nullptr) {
        EXPECT_EQ(row->onDamage, OnDamage::Kept);
        EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
        EXPECT_EQ(row->onDamage, OnDamage::Replace);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.line), std::string::npos) << errors[0];
    }
}

const HeldValue Default;
std::string Text(const char* text) {
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    EveryOwner, DamagedAtStart,
    ::testing::Values(
        DamagedCase{"currentLevel", 48, Default, "The stored level (the number 48)"},
        DamagedCase{"currentLevel", Text("x"), Default, "The stored level"},
        DamagedCase{"boardChanges", -4, Default, "\"boardChanges\" (the number -4)"},
        DamagedCase{"tiles", 12, Default, "\"tiles\" (the number 12)"},
        DamagedCase{"history", 3, Default, "\"history\" (the number 3)"},
        DamagedCase{"solvedLevels", OtherKind{"[1]"}, Default, "\"solvedLevels\" (a value of"},
        DamagedCase{"palette", 3, Default, "\"palette\""},
        DamagedCase{"palette", Text("neon"), Default, "\"palette\""},
        DamagedCase{"palette", OtherKind{"[1]"}, Default, "\"palette\""},
        DamagedCase{"mode", Text("weekly"), Default, "way to play (\"weekly\")"},
        DamagedCase{"mode", 2, Default, "way to play (the number 2)"},
        DamagedCase{"dailySolved", 5, Default, "solved daily puzzles"},
        DamagedCase{"dailySolved", Text("2024-12-23,never"), Text("2024-12-23"), "\"never\""},
        DamagedCase{"dailyDay", Text("yesterday"), Default, "\"yesterday\""},
        DamagedCase{"endless", 0, Default, "endless level number (the number 0)"},
        DamagedCase{"endless", Text("two"), Default, "endless level number"},
        DamagedCase{"shared", Text("nonsense"), Default, "\"nonsense\""},
        DamagedCase{"dailyTiles", 5, Default, "\"dailyTiles\" (the number 5)"},
        DamagedCase{"endlessBoardChanges", -1, Default, "\"endlessBoardChanges\""},
        DamagedCase{"sharedHistory", 9, Default, "\"sharedHistory\""},
        // Kept as they are, read as their rows say.
        DamagedCase{"musicOn", 2, 2, nullptr}, DamagedCase{"lastUnlockedLevel", 99, 99, nullptr},
        DamagedCase{"helpSeen", Text("yes"), Text("yes"), nullptr},
        DamagedCase{"dailyBoardCode", 5, 5, nullptr}));

}  // namespace
}  // namespace nt::test
