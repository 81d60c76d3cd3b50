// Typed reads and writes, run against both stores: what the game sees must not depend on which
// store serves it, and for the file store it must not change across a restart.

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/FileStore.h"
#include "engine/prefs/MemoryStore.h"
#include "platform/null/NullLog.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

// Each test runs once per store kind, with the fixture building the matching store behind one
// interface and the test reaching it through Store(). A table of cases drives the test: it applies
// a case's writes, checks the typed reads, restarts the store and checks the same reads again.
// Between cases the store is destroyed, its file removed and a new store opened, so that no key
// leaks into the next case.
enum class StoreKind { Memory, File };

class StoreContract : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override { Open(); }

    // The new store is built before the assignment destroys the old one. A file store still held
    // in _store would own the folder, and the new one would find it held by another, so _store
    // must be empty on entry.
    void Open() {
        if (GetParam() == StoreKind::Memory) {
            _store = std::make_unique<MemoryStore>();
        } else {
            _store = std::make_unique<FileStore>(_folder.Path(), _log);
        }
    }

    // Simulates a restart of the game; the memory store has nothing to restart from.
    void Reopen() {
        if (GetParam() == StoreKind::File) {
            _store->Flush();
            _store.reset();
            Open();
        }
    }

    // The reference dangles after Reopen() with the file store, so fetch it again for each call.
    IKeyValueStore& Store() { return *_store; }

    test::TempFolder _folder;
    NullLog _log;
    // Declared last and so destroyed first: a file store saves on destruction, while the folder is
    // still there.
    std::unique_ptr<IKeyValueStore> _store;
};

// One write to the store: an integer or a text under a key.
struct Write {
    std::string key;
    std::variant<int, std::string> value;
};

struct TypedCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;
    int defaultValue;
    // Equals defaultValue when the key is absent or holds a text.
    int expectedInt;
    // nullopt when the key is absent or holds an integer; an empty string is a stored text.
    std::optional<std::string> expectedString;
    bool expectedHasKey;
};

// Everything JSON has to escape, a NUL, a control character and non-ASCII UTF-8.
const std::string Awkward = std::string("quote\" backslash\\ newline\n tab\t nul") + '\0' +
                            " \x01 caf\xC3\xA9 \xF0\x9F\x90\xA7";

// TextReplacesInteger writes 5 and then "5" and expects GetInt to give the default 7, since a text
// is not read as a number.
const TypedCase TypedCases[] = {
    {"AbsentKeyGivesDefaults", {}, "currentLevel", 7, 7, std::nullopt, false},
    {"Integer", {{"currentLevel", 42}}, "currentLevel", 7, 42, std::nullopt, true},
    {"ZeroIsNotTheDefault", {{"musicOn", 0}}, "musicOn", 1, 0, std::nullopt, true},
    {"Minimum", {{"k", INT_MIN}}, "k", 7, INT_MIN, std::nullopt, true},
    {"Maximum", {{"k", INT_MAX}}, "k", 7, INT_MAX, std::nullopt, true},
    {"NegativeLevelIsKept", {{"currentLevel", -1}}, "currentLevel", 0, -1, std::nullopt, true},
    {"Text", {{"tiles", std::string("T0 P1")}}, "tiles", 7, 7, "T0 P1", true},
    {"EmptyTextIsStored", {{"tiles", std::string()}}, "tiles", 7, 7, "", true},
    {"AwkwardText", {{"tiles", Awkward}}, "tiles", 7, 7, Awkward, true},
    {"TextReplacesInteger", {{"k", 5}, {"k", std::string("5")}}, "k", 7, 7, "5", true},
    {"IntegerReplacesText", {{"k", std::string("5")}, {"k", 5}}, "k", 7, 5, std::nullopt, true},
    {"LastWriteWins", {{"k", 1}, {"k", 2}, {"k", 3}}, "k", 7, 3, std::nullopt, true},
    {"OtherKeysUntouched", {{"a", 1}, {"b", std::string("x")}}, "a", 7, 1, std::nullopt, true},
    {"EmptyKey", {{"", 9}}, "", 7, 9, std::nullopt, true},
    {"KeyLikeAPath", {{"../../etc/passwd", 3}}, "../../etc/passwd", 7, 3, std::nullopt, true},
    {"KeysAreCaseSensitive", {{"Tiles", 3}}, "tiles", 7, 7, std::nullopt, false},
};

TEST_P(StoreContract, TypedReadsAndWritesSurviveARestart) {
    for (const TypedCase& c : TypedCases) {
        SCOPED_TRACE(c.name);
        for (const Write& write : c.writes) {
            if (const int* number = std::get_if<int>(&write.value)) {
                Store().SetInt(write.key, *number);
            } else {
                Store().SetString(write.key, std::get<std::string>(write.value));
            }
        }
        for (const char* moment : {"before restart", "after restart"}) {
            SCOPED_TRACE(moment);
            EXPECT_EQ(Store().GetInt(c.key, c.defaultValue), c.expectedInt);
            EXPECT_EQ(Store().GetString(c.key), c.expectedString);
            EXPECT_EQ(Store().HasKey(c.key), c.expectedHasKey);
            // An engaged but empty expectedString still counts as Text, as in EmptyTextIsStored.
            const StoredKind kind = !c.expectedHasKey  ? StoredKind::None
                                    : c.expectedString ? StoredKind::Text
                                                       : StoredKind::Int;
            EXPECT_EQ(Store().KindOf(c.key), kind);
            Reopen();
        }
        EXPECT_TRUE(_log.Errors().empty());
        // Each case starts from an empty store.
        _store.reset();
        // Removed only after the store is gone, or its closing save could put the file back. With
        // the memory store there is no file, and remove_all accepts that.
        std::filesystem::remove_all(_folder.Path() / FileStore::FileName);
        Open();
    }
}

INSTANTIATE_TEST_SUITE_P(BothStores, StoreContract,
                         ::testing::Values(StoreKind::Memory, StoreKind::File),
                         [](const auto& param) {
                             return param.param == StoreKind::Memory ? "Memory" : "File";
                         });

}  // namespace
}  // namespace nt
