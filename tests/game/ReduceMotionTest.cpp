// The reduce-motion setting: the player's stored choice wins over the system's, which decides
// only while nothing is stored; a value the game could not have written reads as full motion
// and stays in the file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "engine/prefs/MemoryStore.h"
#include "game/GamePreferences.h"

namespace nt::test {
namespace {

struct MotionCase {
    const char* name;
    std::optional<std::variant<int, std::string>> stored;
    // What it reads as while the system asks for full motion, and while it asks for less.
    bool readsUnderFull;
    bool readsUnderReduced;
};

class StoredMotion : public ::testing::TestWithParam<MotionCase> {
  protected:
    MemoryStore store;
    StoredMotion() { GamePreferences::SetStore(&store); }
    ~StoredMotion() override { GamePreferences::SetStore(nullptr); }
};

TEST_P(StoredMotion, ReadsAsThePlayersChoiceOrTheSystemsWhileNoneIsStored) {
    const MotionCase& c = GetParam();
    const std::string key = "reduceMotion";
    if (c.stored) {
        if (const int* number = std::get_if<int>(&*c.stored))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(*c.stored));
    }
    EXPECT_EQ(GamePreferences::ReduceMotion(false), c.readsUnderFull);
    EXPECT_EQ(GamePreferences::ReduceMotion(true), c.readsUnderReduced);
    EXPECT_EQ(store.HasKey(key), c.stored.has_value()) << "reading wrote the key";

    // The player's flip is stored and then wins over the system either way.
    GamePreferences::SetReduceMotion(!c.readsUnderReduced);
    EXPECT_EQ(store.GetInt(key, -1), c.readsUnderReduced ? 0 : 1);
    EXPECT_EQ(GamePreferences::ReduceMotion(false), !c.readsUnderReduced);
    EXPECT_EQ(GamePreferences::ReduceMotion(true), !c.readsUnderReduced);
}

INSTANTIATE_TEST_SUITE_P(Values, StoredMotion,
                         ::testing::Values(MotionCase{"Nothing", std::nullopt, false, true},
                                           MotionCase{"On", 1, true, true},
                                           MotionCase{"Off", 0, false, false},
                                           MotionCase{"OtherNumber", 2, false, false},
                                           MotionCase{"Text", std::string("1"), false, false}),
                         [](const ::testing::TestParamInfo<MotionCase>& c) {
                             return std::string(c.param.name);
                         });

}  // namespace
}  // namespace nt::test
