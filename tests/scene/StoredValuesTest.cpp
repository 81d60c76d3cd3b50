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

namespace nt::test {
namespace {

const std::int64_t Noon = DailyPuzzle::DayNumber(CivilDate{2024, 12, 24}) * 86400 + 43200;

using Value = std::variant<int, std::string>;

// What `key` holds, of the two kinds the game reads; none for anything else.
std::optional<Value> Held(const MemoryStore& store, const std::string& key) {
    switch (store.KindOf(key)) {
        case StoredKind::Int:
            return store.GetInt(key, 0);
        case StoredKind::Text:
            return *store.GetString(key);
        case StoredKind::Other:
        case StoredKind::None:
            break;
    }
    return std::nullopt;
}

std::string Show(const std::optional<Value>& value) {
    if (!value)
        return "nothing of either kind";
    if (const int* number = std::get_if<int>(&*value))
        return std::to_string(*number);
    return '"' + std::get<std::string>(*value) + '"';
}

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
    // Stored before the start: a number or a text, or else a value of another kind (JSON).
    std::optional<Value> stored;
    const char* otherJson;
    // What the key holds once the game has started; none means the row's default (an empty
    // text for a text without one).
    std::optional<Value> after;
    // A part of the one error line; none for a kept value.
    const char* line;
};

std::ostream& operator<<(std::ostream& out, const DamagedCase& c) {
    return out << c.key << " = " << (c.stored ? Show(c.stored) : c.otherJson);
}

class DamagedAtStart : public SceneOverStore, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedAtStart, BecomesWhatItsRowSaysWithOneLine) {
    const DamagedCase& c = GetParam();
    const StoredKey* row = StoredKeys::Find(c.key);
    ASSERT_NE(row, nullptr);
    NullGameOptions options;
    if (c.stored)
        options.stored = {{c.key, *c.stored}};
    else
        options.storedOther = {{c.key, c.otherJson}};
    Start(options);

    std::optional<Value> expected = c.after;
    if (!expected && row->type == StoredType::Text)
        expected = std::string(row->text != nullptr ? row->text : "");
    else if (!expected)
        expected = row->number;
    EXPECT_EQ(Held(game->store, c.key), expected) << Show(Held(game->store, c.key));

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

const std::optional<Value> Default;

INSTANTIATE_TEST_SUITE_P(
    EveryOwner, DamagedAtStart,
    ::testing::Values(
        DamagedCase{"currentLevel", 48, nullptr, Default, "The stored level (the number 48)"},
        DamagedCase{"currentLevel", std::string("x"), nullptr, Default, "The stored level"},
        DamagedCase{"boardChanges", -4, nullptr, Default, "\"boardChanges\" (the number -4)"},
        DamagedCase{"tiles", 12, nullptr, Default, "\"tiles\" (the number 12)"},
        DamagedCase{"history", 3, nullptr, Default, "\"history\" (the number 3)"},
        DamagedCase{"solvedLevels", {}, "[1]", Default, "\"solvedLevels\" (a value of another"},
        DamagedCase{"palette", 3, nullptr, Default, "\"palette\""},
        DamagedCase{"palette", std::string("neon"), nullptr, Default, "\"palette\""},
        DamagedCase{"palette", {}, "[1]", Default, "\"palette\""},
        DamagedCase{"mode", std::string("weekly"), nullptr, Default, "way to play (\"weekly\")"},
        DamagedCase{"mode", 2, nullptr, Default, "way to play (the number 2)"},
        DamagedCase{"dailySolved", 5, nullptr, Default, "solved daily puzzles"},
        DamagedCase{"dailySolved", std::string("2024-12-23,never"), nullptr,
                    std::string("2024-12-23"), "\"never\""},
        DamagedCase{"dailyDay", std::string("yesterday"), nullptr, Default, "\"yesterday\""},
        DamagedCase{"endless", 0, nullptr, Default, "endless level number (the number 0)"},
        DamagedCase{"endless", std::string("two"), nullptr, Default, "endless level number"},
        DamagedCase{"shared", std::string("nonsense"), nullptr, Default, "\"nonsense\""},
        DamagedCase{"dailyTiles", 5, nullptr, Default, "\"dailyTiles\" (the number 5)"},
        DamagedCase{"endlessBoardChanges", -1, nullptr, Default, "\"endlessBoardChanges\""},
        DamagedCase{"sharedHistory", 9, nullptr, Default, "\"sharedHistory\""},
        // Kept as they are, read as their rows say.
        DamagedCase{"musicOn", 2, nullptr, Value(2), nullptr},
        DamagedCase{"lastUnlockedLevel", 99, nullptr, Value(99), nullptr},
        DamagedCase{"helpSeen", std::string("yes"), nullptr, Value(std::string("yes")), nullptr},
        DamagedCase{"dailyBoardCode", 5, nullptr, Value(5), nullptr}));

}  // namespace
}  // namespace nt::test
