// Damaged preferences files: the game starts with what can be read, the file is kept aside for
// a look later, one error line says where, and saving works again at once.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/FileStore.h"
#include "platform/null/NullLog.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

// The store picks the rest of the name, so the tests find set-aside files by this prefix.
const std::string DamagedPrefix = std::string(FileStore::FileName) + ".damaged-";

// The C++ standard fixes the output of mt19937, so a seed gives the same bytes on every platform.
// Taking the low byte directly avoids the standard distributions, whose results differ between
// libraries.
std::string RandomBytes(std::uint32_t seed, std::size_t count) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// A file's bytes and what the store must make of them. When damaged is true, one error and one
// set-aside copy are expected, otherwise neither. A level of 7 means that no usable value was
// read.
struct DamageCase {
    const char* name;
    std::string bytes;
    bool damaged;
    // What "currentLevel" reads with the default 7, and the same for "lastUnlockedLevel".
    int currentLevel;
    int lastUnlockedLevel;
};

// Fixed, because the expected 7 and 7 for the random case must hold for these exact bytes on every
// run.
constexpr std::uint32_t GarbageSeed = 20240611;

// An entry is kept only once a comma or closing brace follows its value. In
// "CutInsideTheSecondEntry" the 12 is dropped, as it could be the start of a longer number, while
// in "CutRightAfterTheComma" the same 12 is kept. In "NoCommaBeforeTheNextKey" the 12 is followed
// by another key, so it is lost too.
std::vector<DamageCase> DamageCases() {
    return {
        {"CutInsideTheSecondEntry", "{\n    \"currentLevel\": 5,\n    \"lastUnlockedLevel\": 12",
         true, 5, 7},
        {"CutInsideTheOnlyNumber", "{\"currentLevel\": 12", true, 7, 7},
        // The entry before the damage was read whole, comma and all.
        {"ControlByteInTheNextKey",
         "{\n    \"currentLevel\": 5,\n    \"lastUnlockedLevel\": 12,\n    \"mu\x01sicOn\": 1\n}",
         true, 5, 12},
        {"CutRightAfterTheComma", "{\n    \"currentLevel\": 5,\n    \"lastUnlockedLevel\": 12,",
         true, 5, 12},
        {"NoCommaBeforeTheNextKey", "{\"currentLevel\": 5, \"lastUnlockedLevel\": 12 \"x\": 1}",
         true, 5, 7},
        {"ZeroBytes", "", true, 7, 7},
        {"FourKiBOfZeroBytes", std::string(4096, '\0'), true, 7, 7},
        {"RandomBinary", RandomBytes(GarbageSeed, 512), true, 7, 7},
        {"TopLevelArray", "[1,2]", true, 7, 7},
        {"TopLevelText", "\"text\"", true, 7, 7},
        {"InvalidUtf8", "{\"currentLevel\": 3, \"tiles\": \"\xC3\x28\"}", true, 3, 7},
        {"GarbageAfterTheObject", "{\"currentLevel\": 4}\x01\x02", true, 4, 7},
        {"FloatOutOfRange", "{\"currentLevel\": 2, \"lastUnlockedLevel\": 1e999}", true, 2, 7},
        // Not damage: a value of the wrong type, and a value only the game can judge.
        {"IntegerBeyond32Bits", "{\"currentLevel\": 2147483648}", false, 7, 7},
        {"NegativeLevel", "{\"currentLevel\": -1}", false, -1, 7},
    };
}

TEST(DamagedFile, ReadableValuesKeptFileSetAsideOneErrorAndTheStoreWorks) {
    std::cout << "random garbage seed " << GarbageSeed << "\n";
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        folder.Write(FileStore::FileName, c.bytes);
        NullLog log;
        {
            // The inner scope matters: a store owns its folder while it lives, and the store
            // opened further down can only own it after this one is gone.
            FileStore store(folder.Path(), log);
            EXPECT_EQ(store.GetInt("currentLevel", 7), c.currentLevel);
            EXPECT_EQ(store.GetInt("lastUnlockedLevel", 7), c.lastUnlockedLevel);
            EXPECT_EQ(store.GetString("tiles"), std::nullopt);
            // None of the cases contains this key, so setting it is a real change and Flush has
            // something to write.
            store.SetInt("soundOn", 0);
            store.Flush();
        }
        const std::vector<std::string> setAside = folder.NamesStartingWith(DamagedPrefix);
        if (c.damaged) {
            // The counts are ASSERTs because the checks after them read element 0 of both lists.
            ASSERT_EQ(log.Errors().size(), 1U);
            ASSERT_EQ(setAside.size(), 1U);
            // The copy must match byte for byte, zero bytes and all.
            EXPECT_EQ(folder.Read(setAside[0]), c.bytes);
            // The line names both files so a player or a bug report can find them.
            EXPECT_NE(log.Errors()[0].find((folder.Path() / FileStore::FileName).string()),
                      std::string::npos);
            EXPECT_NE(log.Errors()[0].find((folder.Path() / setAside[0]).string()),
                      std::string::npos);
        } else {
            EXPECT_TRUE(log.Errors().empty());
            EXPECT_TRUE(setAside.empty());
        }

        // A fresh log shows that the saved file reads back without any error. The new value and
        // the salvaged level must both be in it, so the damage is dealt with once and not at every
        // start.
        NullLog reopenLog;
        FileStore reopened(folder.Path(), reopenLog);
        EXPECT_EQ(reopened.GetInt("soundOn", 1), 0);
        EXPECT_EQ(reopened.GetInt("currentLevel", 7), c.currentLevel);
        EXPECT_TRUE(reopenLog.Errors().empty());
    }
}

// The original file is moved aside on opening, so unless the store counts salvaged values as
// unsaved, the level would survive only in the set-aside copy.
TEST(DamagedFile, SalvagedValuesAreSavedEvenIfNothingChanges) {
    test::TempFolder folder;
    folder.Write(FileStore::FileName, "{\"currentLevel\": 5, \"tiles\": \"ab");
    NullLog log;
    // This temporary store is destroyed at the end of the statement, which frees the folder for
    // the next one. The single error counted below comes from here, as the second store finds a
    // sound file.
    FileStore(folder.Path(), log).Flush();
    EXPECT_EQ(FileStore(folder.Path(), log).GetInt("currentLevel", 0), 5);
    EXPECT_EQ(log.Errors().size(), 1U);
}

TEST(DamagedFile, EarlierSetAsideFilesAreNeverOverwritten) {
    test::TempFolder folder;
    NullLog log;
    const std::vector<std::string> contents = {"first", "second", "third"};
    for (const std::string& content : contents) {
        folder.Write(FileStore::FileName, content);
        // Opening the store is enough to set the file aside. It is destroyed before the next round
        // writes new damage under the same name.
        FileStore store(folder.Path(), log);
    }
    std::vector<std::string> kept;
    for (const std::string& name : folder.NamesStartingWith(DamagedPrefix)) {
        kept.push_back(folder.Read(name));
    }
    // The names decide the order of the listing, so the contents are sorted before comparing.
    // Three different texts show that no copy replaced another.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(log.Errors().size(), 3U);
}

// Something that cannot be read as a file at all gets the same treatment: one error, the folder
// renamed under the prefix, and its old name free for the next save.
TEST(DamagedFile, AFolderInThePlaceOfTheFileIsMovedAside) {
    test::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / FileStore::FileName);
    NullLog log;
    FileStore store(folder.Path(), log);
    store.SetInt("currentLevel", 1);
    store.Flush();
    EXPECT_EQ(log.Errors().size(), 1U);
    EXPECT_EQ(folder.NamesStartingWith(DamagedPrefix).size(), 1U);
    // The first store is still alive and owns the folder here, but a second store may still read
    // what has been saved.
    EXPECT_EQ(FileStore(folder.Path(), log).GetInt("currentLevel", 0), 1);
}

}  // namespace
}  // namespace nt
