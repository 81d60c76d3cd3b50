// The file store's own promises: values survive restarts with whatever it does not understand,
// an idle flush touches nothing, and a failing disk neither loses values nor floods the log.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "engine/prefs/FileStore.h"
#include "engine/prefs/PreferencesFormat.h"
#include "platform/null/NullLog.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

class FileStoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<FileStore> Open() { return std::make_unique<FileStore>(_folder.Path(), _log); }

    // The identity of the file on disk: a rewrite always lands in a new inode.
    ino_t Inode() const {
        struct stat status {};
        EXPECT_EQ(::stat((_folder.Path() / FileStore::FileName).c_str(), &status), 0);
        return status.st_ino;
    }

    test::TempFolder _folder;
    NullLog _log;
};

TEST_F(FileStoreTest, FirstRunStartsEmptyWithoutCreatingAnything) {
    auto store = Open();
    EXPECT_FALSE(store->HasKey("currentLevel"));
    store->Flush();
    EXPECT_TRUE(_folder.Names().empty());
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(FileStoreTest, UnknownKeysAndOddValuesSurviveARewriteUntilTheGameWritesThem) {
    _folder.Write(FileStore::FileName, R"({
        "currentLevel": 3,
        "fromANewerVersion": [1, {"a": null}],
        "boardChanges": 2147483648,
        "musicOn": true,
        "soundOn": 1.50,
        "tiles": 12,
        "lastUnlockedLevel": null
    })");
    auto store = Open();
    EXPECT_EQ(store->GetInt("currentLevel", 0), 3);
    EXPECT_EQ(store->GetInt("boardChanges", 0), 0);
    EXPECT_EQ(store->GetInt("musicOn", 1), 1);
    EXPECT_EQ(store->GetInt("soundOn", 1), 1);
    EXPECT_EQ(store->GetString("tiles"), std::nullopt);
    EXPECT_EQ(store->GetInt("tiles", 0), 12);
    EXPECT_FALSE(store->HasKey("lastUnlockedLevel"));
    // Kept values of other kinds are told apart from missing keys, for the lines that drop them.
    EXPECT_EQ(store->KindOf("currentLevel"), StoredKind::Int);
    EXPECT_EQ(store->KindOf("tiles"), StoredKind::Int);
    EXPECT_EQ(store->KindOf("soundOn"), StoredKind::Other);
    EXPECT_EQ(store->KindOf("lastUnlockedLevel"), StoredKind::Other);
    EXPECT_EQ(store->KindOf("neverStored"), StoredKind::None);

    store->SetInt("currentLevel", 4);
    store->SetInt("musicOn", 0);
    store->Flush();
    const ParsedPreferences written = ParsePreferences(_folder.Read(FileStore::FileName));
    EXPECT_EQ(written.problem, "");
    const PreferenceTable::Entries expected = {
        {"currentLevel", 4},
        {"fromANewerVersion", ForeignValue{R"([1,{"a":null}])"}},
        {"boardChanges", ForeignValue{"2147483648"}},
        {"musicOn", 0},
        {"soundOn", ForeignValue{"1.50"}},
        {"tiles", 12},
        {"lastUnlockedLevel", ForeignValue{"null"}},
    };
    EXPECT_EQ(written.values.All(), expected);
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(FileStoreTest, FlushWithoutAChangeLeavesTheFileAlone) {
    auto store = Open();
    store->SetInt("currentLevel", 5);
    store->SetString("tiles", "abc");
    store->Flush();
    const ino_t written = Inode();

    store->Flush();
    EXPECT_EQ(Inode(), written);
    // Writing the values it already holds is no change either.
    store->SetInt("currentLevel", 5);
    store->SetString("tiles", "abc");
    store->Flush();
    EXPECT_EQ(Inode(), written);

    store->SetInt("currentLevel", 6);
    store->Flush();
    EXPECT_NE(Inode(), written);
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{FileStore::FileName});
}

TEST_F(FileStoreTest, DestroyingTheStoreSavesWhatWasNotFlushed) {
    Open()->SetInt("currentLevel", 9);
    EXPECT_EQ(Open()->GetInt("currentLevel", 0), 9);
}

TEST_F(FileStoreTest, KeysAndValuesNeverBecomePaths) {
    auto store = Open();
    store->SetString("../escaped", "../../x");
    store->SetInt("/tmp/absolute", 1);
    store->SetString("sub/folder", "$(touch pwned)");
    store->Flush();
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{FileStore::FileName});
    EXPECT_FALSE(std::filesystem::exists(_folder.Path().parent_path() / "escaped"));
    EXPECT_EQ(Open()->GetString("sub/folder"), "$(touch pwned)");
}

TEST_F(FileStoreTest, TemporaryFilesOfAKilledRunAreRemovedAndIgnored) {
    Open()->SetInt("currentLevel", 2);
    const std::string leftover = std::string(FileStore::FileName) + ".tmp-999999";
    _folder.Write(leftover, "{\"currentLevel\": 4");
    auto store = Open();
    EXPECT_EQ(store->GetInt("currentLevel", 0), 2);
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{FileStore::FileName});
    EXPECT_TRUE(_log.Errors().empty());
}

// A second store on a folder another one owns must not undo the owner's progress, nor take the
// owner's half-written file for a leftover of a killed run.
TEST_F(FileStoreTest, ASecondStoreOnAnOwnedFolderTouchesNothingThere) {
    auto owner = Open();
    ASSERT_EQ(owner->FolderState(), FolderLock::State::Held);
    owner->SetInt("lastUnlockedLevel", 9);
    owner->Flush();
    const std::string writing = std::string(FileStore::FileName) + ".tmp-999999";
    _folder.Write(writing, "{\"lastUnlockedLevel\": 10");
    const std::string saved = _folder.Read(FileStore::FileName);
    {
        NullLog log;
        FileStore second(_folder.Path(), log);
        EXPECT_EQ(second.FolderState(), FolderLock::State::HeldByAnother);
        EXPECT_EQ(second.GetInt("lastUnlockedLevel", 0), 9);
        second.SetInt("lastUnlockedLevel", 1);
        second.Flush();
    }
    EXPECT_EQ(_folder.Read(FileStore::FileName), saved);
    EXPECT_EQ(_folder.Read(writing), "{\"lastUnlockedLevel\": 10");

    // Once the owner has gone the folder is free again, and its leftovers are cleared.
    owner.reset();
    auto next = Open();
    EXPECT_EQ(next->FolderState(), FolderLock::State::Held);
    EXPECT_EQ(next->GetInt("lastUnlockedLevel", 0), 9);
    EXPECT_EQ(_folder.Names(), std::vector<std::string>{FileStore::FileName});
}

// The folder path names a regular file, so nothing can be created in it; this fails even for a
// root user, which a read-only folder would not.
TEST_F(FileStoreTest, FailedWritesKeepTheValuesLogOncePerOutageAndRetry) {
    const std::filesystem::path folder = _folder.Path() / "data";
    _folder.Write("data", "not a folder");
    FileStore store(folder, _log);
    store.SetInt("currentLevel", 11);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_NO_THROW(store.Flush());
    }
    ASSERT_EQ(_log.Errors().size(), 1U);
    EXPECT_NE(_log.Errors()[0].find((folder / FileStore::FileName).string()), std::string::npos)
        << _log.Errors()[0];
    EXPECT_EQ(store.GetInt("currentLevel", 0), 11);
    EXPECT_EQ(store.SaveProblem(),
              "the folder " + folder.string() + " is missing or is not a folder");

    // The disk recovers: the next flush saves, without being asked twice.
    std::filesystem::remove(folder);
    store.SetString("tiles", "t");
    store.Flush();
    EXPECT_EQ(_log.Infos().size(), 1U);
    EXPECT_EQ(store.SaveProblem(), "");
    {
        NullLog quiet;
        FileStore reopened(folder, quiet);
        EXPECT_EQ(reopened.GetInt("currentLevel", 0), 11);
        EXPECT_EQ(reopened.GetString("tiles"), "t");
    }

    // A second outage is news again.
    std::filesystem::remove_all(folder);
    _folder.Write("data", "not a folder");
    store.SetInt("currentLevel", 12);
    store.Flush();
    store.Flush();
    EXPECT_EQ(_log.Errors().size(), 2U);
    EXPECT_EQ(store.GetInt("currentLevel", 0), 12);
    std::filesystem::remove(folder);  // let the destructor's last save succeed quietly
}

// Runs in a child process: saves under a file size limit, so that every write past it fails as
// on a full disk, and reports on stderr what the store did.
[[noreturn]] void SaveOnAFullDisk(const std::filesystem::path& folder, const std::string& before) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    NullLog log;
    FileStore store(folder, log);
    store.SetInt("currentLevel", 6);
    store.SetString("tiles", std::string(200, 't'));
    store.Flush();
    store.Flush();
    std::ifstream file(folder / FileStore::FileName, std::ios::binary);
    const std::string after{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::fprintf(
        stderr, "errors=%zu untouched=%d level=%d files=%zu\n", log.Errors().size(),
        after == before ? 1 : 0, store.GetInt("currentLevel", 0),
        static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {})));
    std::_Exit(0);
}

// The size limit runs in a child process so that it cannot reach the rest of the tests.
TEST_F(FileStoreTest, AFullDiskLeavesTheLastSavedFileAndKeepsTheValues) {
    Open()->SetInt("currentLevel", 5);
    const std::string before = _folder.Read(FileStore::FileName);
    EXPECT_EXIT(SaveOnAFullDisk(_folder.Path(), before), ::testing::ExitedWithCode(0),
                "errors=1 untouched=1 level=6 files=1");
}

// The file as a whole has no size limit: what the store wrote, it reads back whole, however
// large, and only an entry past the limit one entry may hold is refused, with a line.
TEST_F(FileStoreTest, ALargeFileReadsBackWholeAndOnlyAnOversizedEntryIsRefused) {
    const std::string big(FileStore::MaxEntryBytes - 16, 'x');
    {
        auto store = Open();
        for (int k = 0; k < 6; ++k) {
            store->SetString("big" + std::to_string(k), big);
        }
        store->SetInt("lastUnlockedLevel", 12);
        store->SetString("tiles", "before");
        store->SetString("tiles", std::string(FileStore::MaxEntryBytes, 't'));
        store->SetString(std::string(FileStore::MaxEntryBytes, 'k'), "v");
        EXPECT_EQ(store->GetString("tiles"), "before");
    }
    ASSERT_EQ(_log.Errors().size(), 2U);
    EXPECT_NE(_log.Errors()[0].find(std::to_string(FileStore::MaxEntryBytes)), std::string::npos)
        << _log.Errors()[0];
    _log.Clear();
    ASSERT_GT(std::filesystem::file_size(_folder.Path() / FileStore::FileName),
              5 * FileStore::MaxEntryBytes);

    auto reopened = Open();
    EXPECT_TRUE(_log.Errors().empty()) << _log.Errors().front();
    EXPECT_EQ(reopened->GetString("big5"), big);
    EXPECT_EQ(reopened->GetInt("lastUnlockedLevel", 0), 12);
    EXPECT_EQ(reopened->GetString("tiles"), "before");
    EXPECT_TRUE(_folder.NamesStartingWith(std::string(FileStore::FileName) + ".damaged").empty());
}

// Runs in a child process that, as root, becomes a user without the right to write `folder`
// (root writes anywhere); prints what the store says to the player.
[[noreturn]] void SaveIntoAReadOnlyFolder(const std::filesystem::path& folder) {
    ::chmod(folder.c_str(), 0555);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::fprintf(stderr, "could not become nobody\n");
        std::_Exit(1);
    }
    NullLog log;
    FileStore store(folder, log);
    store.SetInt("currentLevel", 6);
    store.Flush();
    std::fprintf(stderr, "problem=[%s]\n", store.SaveProblem().c_str());
    std::_Exit(0);
}

TEST_F(FileStoreTest, SaysInThePlayersWordsWhyAReadOnlyFolderKeepsNothing) {
    EXPECT_EXIT(SaveIntoAReadOnlyFolder(_folder.Path()), ::testing::ExitedWithCode(0),
                "problem=\\[the folder " + _folder.Path().string() + " is read-only\\]");
    ::chmod(_folder.Path().c_str(), 0700);
}

}  // namespace
}  // namespace nt
