// The palette choice in the preferences: read, stored, announced, kept across runs of the
// game, and a damaged value dropped with one log line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/FileStore.h"
#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"
#include "game/PalettePreference.h"
#include "platform/null/NullLog.h"
#include "tests/support/ScratchFolder.h"

namespace nt::test {
namespace {

// Binds a store to the preferences for one test.
class PalettePreferenceTest : public ::testing::Test {
  protected:
    MemoryStore store;
    NullLog log;
    // The binding is shared by the whole program, so the destructor clears it. Its body runs
    // before the members are destroyed, so the preferences never keep a pointer to a dead store.
    PalettePreferenceTest() { GamePreferences::SetStore(&store); }
    ~PalettePreferenceTest() override { GamePreferences::SetStore(nullptr); }
};

// What is stored under the key before the game starts, and what it then reads as.
struct StoredCase {
    std::string name;
    // Empty means that the key is absent, which differs from a stored empty text: the first is
    // left alone, the second is damaged.
    std::optional<std::variant<int, std::string>> stored;
    Palette reads;
    // True when the start drops the value with a log line.
    bool damaged;
};

// Names are matched by exact case, so "colorBlindSafe" is read while "ColorBlindSafe" counts as
// damaged, as does a number under the key.
std::vector<StoredCase> StoredCases() {
    return {
        {"Nothing", std::nullopt, Palette::Standard, false},
        {"Standard", std::string("standard"), Palette::Standard, false},
        {"ColourBlindSafe", std::string("colorBlindSafe"), Palette::ColorBlindSafe, false},
        {"UnknownName", std::string("sepia"), Palette::Standard, true},
        {"OtherCase", std::string("ColorBlindSafe"), Palette::Standard, true},
        {"EmptyText", std::string(""), Palette::Standard, true},
        {"Integer", 1, Palette::Standard, true},
    };
}

class StoredPalette : public PalettePreferenceTest,
                      public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredPalette, ReadsAsItsPaletteAndOnlyADamagedValueIsDroppedWithOneLine) {
    const StoredCase& c = GetParam();
    if (c.stored) {
        // get_if gives null when the variant holds text, so each case is written with the setter
        // of its own type.
        if (const int* number = std::get_if<int>(&*c.stored)) {
            store.SetInt(PalettePreference::PaletteKey, *number);
        } else {
            store.SetString(PalettePreference::PaletteKey, std::get<std::string>(*c.stored));
        }
    }
    // Read before anything is dropped: a damaged value already reads as Standard, and reading
    // alone reports nothing.
    EXPECT_EQ(PalettePreference::Current(), c.reads);
    EXPECT_TRUE(log.Errors().empty() && log.Infos().empty()) << "reading logs nothing";

    EXPECT_EQ(PalettePreference::DropDamaged(log), c.damaged);
    EXPECT_EQ(log.Errors().size(), c.damaged ? 1u : 0u);
    EXPECT_TRUE(log.Infos().empty());
    EXPECT_EQ(PalettePreference::Current(), c.reads);
    if (c.damaged) {
        // Dropping overwrites the value with the default name and doesn't erase the key, so the
        // HasKey check below holds for damaged cases too.
        EXPECT_EQ(store.GetString(PalettePreference::PaletteKey), "standard");
    }
    EXPECT_EQ(store.HasKey(PalettePreference::PaletteKey), c.stored.has_value())
        << "nothing stored stays nothing";
    // Once dropped, the next start finds nothing to drop.
    log.Clear();
    // The log was cleared just before, so the error check that follows covers this second call
    // alone.
    EXPECT_FALSE(PalettePreference::DropDamaged(log));
    EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Values, StoredPalette, ::testing::ValuesIn(StoredCases()),
                         [](const ::testing::TestParamInfo<StoredCase>& stored) {
                             // Becomes part of the test name, so each case name has to be unique
                             // and made of letters, digits or underscores.
                             return stored.param.name;
                         });

TEST_F(PalettePreferenceTest, SettingStoresTheNameAndAnnouncesEveryChoice) {
    std::vector<Palette> announced;
    const EventToken token =
        PalettePreference::PaletteEvent().Add([&](Palette p) { announced.push_back(p); });
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    EXPECT_EQ(store.GetString(PalettePreference::PaletteKey), "colorBlindSafe");
    EXPECT_EQ(PalettePreference::Current(), Palette::ColorBlindSafe);
    // The same choice again: it is announced a second time, so listeners can't take an event as
    // proof of a change.
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    PalettePreference::SetCurrent(Palette::Standard);
    EXPECT_EQ(store.GetString(PalettePreference::PaletteKey), "standard");
    // The event outlives this test and the handler refers to a local vector, so it must be removed
    // before the vector goes.
    PalettePreference::PaletteEvent().Remove(token);
    EXPECT_EQ(announced,
              (std::vector{Palette::ColorBlindSafe, Palette::ColorBlindSafe, Palette::Standard}));
}

TEST_F(PalettePreferenceTest, TheOtherKeysKeepTheirMeaning) {
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    for (const char* key :
         {GamePreferences::CurrentLevelKey, GamePreferences::CurrentLevelBoardChangesKey,
          GamePreferences::LastUnlockedLevelKey, GamePreferences::TilesKey,
          GamePreferences::MusicOnKey, GamePreferences::SoundOnKey}) {
        EXPECT_STRNE(key, PalettePreference::PaletteKey);
        // The store began empty, so a key found here could only have been written by SetCurrent.
        EXPECT_FALSE(store.HasKey(key)) << key;
    }
}

// Plays two runs of the game over one folder. The inner block ends the first store before the
// second opens, so the choice can only come back from the files.
TEST(PalettePreferenceFile, TheChoiceSurvivesARestartOfTheGame) {
    ScratchFolder folder("palette");
    NullLog log;
    {
        FileStore first(folder.Path(), log);
        GamePreferences::SetStore(&first);
        PalettePreference::SetCurrent(Palette::ColorBlindSafe);
        first.Flush();
        // Unbound while the store still exists, since it is destroyed at the end of this block.
        GamePreferences::SetStore(nullptr);
    }
    FileStore second(folder.Path(), log);
    GamePreferences::SetStore(&second);
    EXPECT_EQ(PalettePreference::Current(), Palette::ColorBlindSafe);
    EXPECT_FALSE(PalettePreference::DropDamaged(log));
    GamePreferences::SetStore(nullptr);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(PalettePreferenceWithoutStore, DrawingStillHasColours) {
    GamePreferences::SetStore(nullptr);
    NullLog log;
    EXPECT_EQ(PalettePreference::Current(), Palette::Standard);
    EXPECT_FALSE(PalettePreference::DropDamaged(log));
    // With no store there is nowhere to keep the choice, so the call has to be harmless and the
    // palette stays Standard.
    PalettePreference::SetCurrent(Palette::ColorBlindSafe);
    EXPECT_EQ(PalettePreference::Current(), Palette::Standard);
}

}  // namespace
}  // namespace nt::test
