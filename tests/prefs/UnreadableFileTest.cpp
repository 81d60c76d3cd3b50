// A preferences file the store cannot read is no damage: whatever sits in its place, the store
// says why, takes no value from it, and leaves it exactly as it is, however much is written.

#include <map>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/FileStore.h"
#include "platform/null/NullLog.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace nt {
namespace {

constexpr const char* Progress = "{\n    \"currentLevel\": 5\n}\n";
// The unprivileged user a root test drops to, so that permission bits count.
constexpr uid_t Nobody = 65534;

std::filesystem::path PrefsIn(const test::TempFolder& folder) {
    return folder.Path() / FileStore::FileName;
}

// Something in the place of preferences.json, and a word the store's reason must hold.
struct InPlace {
    const char* name;
    void (*make)(const test::TempFolder& folder);
    const char* reason;
    // The store runs as an unprivileged user when the test runs as root.
    bool unprivileged = false;
};

void PrintTo(const InPlace& in, std::ostream* out) {
    *out << in.name;
}

const InPlace InPlaceCases[] = {
    // Another user's file with mode 0600, as root sees it, or one's own with mode 0000.
    {"NoPermission",
     [](const test::TempFolder& folder) {
         folder.Write(FileStore::FileName, Progress);
         ::chmod(PrefsIn(folder).c_str(), ::geteuid() == 0 ? 0600 : 0000);
         // The folder itself is the store's to write in: only the file is out of reach.
         if (::geteuid() == 0) {
             ASSERT_EQ(::chown(folder.Path().c_str(), Nobody, Nobody), 0);
         }
     },
     "Permission denied", true},
    {"Folder",
     [](const test::TempFolder& folder) {
         std::filesystem::create_directory(PrefsIn(folder));
         folder.Write(std::string(FileStore::FileName) + "/inside", Progress);
     },
     "folder"},
    {"Fifo",
     [](const test::TempFolder& folder) { ASSERT_EQ(::mkfifo(PrefsIn(folder).c_str(), 0644), 0); },
     "FIFO"},
    {"SymbolicLink",
     [](const test::TempFolder& folder) {
         folder.Write("elsewhere.json", Progress);
         std::filesystem::create_symlink(folder.Path() / "elsewhere.json", PrefsIn(folder));
     },
     "symbolic link"},
    {"DanglingSymbolicLink",
     [](const test::TempFolder& folder) {
         std::filesystem::create_symlink(folder.Path() / "nowhere.json", PrefsIn(folder));
     },
     "symbolic link"},
};

// Every entry of the folder, however deep, as its mode, inode and size or link target.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::ostringstream what;
        what << status.st_mode << " " << status.st_ino;
        if (S_ISLNK(status.st_mode))
            what << " -> " << std::filesystem::read_symlink(entry.path()).string();
        else if (S_ISREG(status.st_mode))
            what << " " << status.st_size << " " << status.st_mtim.tv_nsec;
        entries[std::filesystem::relative(entry.path(), folder).string()] = what.str();
    }
    return entries;
}

// Runs in a child: opens the store, reports its reason on `out`, then writes and saves as a
// whole run of the game would. A store that waits on a FIFO is ended by the alarm.
[[noreturn]] void UseStore(const std::filesystem::path& folder, bool unprivileged, int out) {
    ::alarm(30);
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
        ::_exit(5);
    {
        NullLog log;
        FileStore store(folder, log);
        const std::string report =
            store.ReadFailure() + "\n" + std::to_string(store.GetInt("currentLevel", -1)) + "\n";
        if (::write(out, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
            ::_exit(4);
        store.SetInt("currentLevel", 9);
        store.SetString("tiles", "a board");
        store.Flush();
    }
    ::_exit(0);
}

class UnreadableFile : public testing::TestWithParam<InPlace> {};

TEST_P(UnreadableFile, IsNamedAndLeftExactlyAsItIs) {
    const test::TempFolder folder;
    GetParam().make(folder);
    const std::map<std::string, std::string> before = Snapshot(folder.Path());

    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        UseStore(folder.Path(), GetParam().unprivileged, report[1]);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the store was ended by signal " << WTERMSIG(status);
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const std::string reason = said.substr(0, said.find('\n'));
    EXPECT_NE(reason.find(PrefsIn(folder).string()), std::string::npos) << reason;
    EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
    EXPECT_EQ(said.substr(said.find('\n') + 1), "-1\n") << "a value was taken from the file";
    EXPECT_EQ(Snapshot(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFile, testing::ValuesIn(InPlaceCases),
                         [](const testing::TestParamInfo<InPlace>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace nt
