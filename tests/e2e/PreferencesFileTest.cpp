// The game and the preferences file it is started on: one it cannot read, or something else in
// its place, stops it with one line and is left as it was; a damaged one is salvaged before a
// kill can lose it; one of any size the game could have written is read.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "tests/e2e/GameFixture.h"

namespace nt::test {
namespace {

// The user a test run as root drops to, so that permission bits count.
constexpr uid_t Nobody = 65534;

// The folder's entries however deep, each as its mode, inode, size and bytes or link target;
// but for the output files of the run.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().parent_path() == folder &&
            (entry.path().filename() == "stdout.txt" || entry.path().filename() == "stderr.txt"))
            continue;
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        std::ostringstream what;
        what << status.st_mode << " " << status.st_ino << " " << status.st_size;
        if (S_ISLNK(status.st_mode))
            what << " -> " << std::filesystem::read_symlink(entry.path()).string();
        else if (S_ISREG(status.st_mode))
            what << " " << ReadText(entry.path());
        entries[std::filesystem::relative(entry.path(), folder).string()] = what.str();
    }
    return entries;
}

// Names of the copies of damaged files in `data`.
std::vector<std::string> SetAside(const std::filesystem::path& data) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(data, ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.json.damaged-"))
            names.push_back(name);
    }
    return names;
}

class PreferencesFile : public GameFixture {
  protected:
    // The game's command with a script of one swap, as the unprivileged user when `dropRoot` and
    // the test runs as root.
    std::vector<std::string> Command(bool dropRoot = false) const {
        const auto script = _folder.Path() / "script.txt";
        WriteText(script, Script().Wait(0.3).Drag(Cell(0), Cell(8), 0.2).Wait(0.4).Quit().Text());
        UnprivilegedGame game{{NT_NINETILES_EXE}, ResourceDir()};
        if (dropRoot)
            game = AsUnprivilegedUser(_folder.Path());
        std::vector<std::string> command = game.command;
        command.insert(command.end(),
                       {"--size", "720x1280", "--data-dir", Data().string(), "--resources",
                        game.resources, "--no-ads", "--no-help", "--script", script.string()});
        return command;
    }
};

// Something in the place of preferences.json that the game must refuse, and a word the line
// must hold.
struct Refused {
    const char* name;
    void (*make)(const std::filesystem::path& data);
    const char* says;
    // Run as an unprivileged user when the test runs as root.
    bool dropRoot = false;
};

void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

const std::string Progress = "{\n    \"currentLevel\": 5,\n    \"lastUnlockedLevel\": 12\n}\n";

const Refused RefusedCases[] = {
    // Another user's file with mode 0600 as root meets it, or one's own with mode 0000; the
    // folder is the player's, so moving the file aside would have been possible.
    {"NoPermission",
     [](const std::filesystem::path& data) {
         WriteText(data / "preferences.json", Progress);
         if (::geteuid() == 0) {
             ::chmod((data / "preferences.json").c_str(), 0600);
             ASSERT_EQ(::chown(data.c_str(), Nobody, Nobody), 0);
         } else {
             ::chmod((data / "preferences.json").c_str(), 0000);
         }
     },
     "Permission denied", true},
    {"Folder",
     [](const std::filesystem::path& data) {
         WriteText(data / "preferences.json" / "notes.txt", "the player's own notes\n");
     },
     "folder"},
    {"Fifo",
     [](const std::filesystem::path& data) {
         std::filesystem::create_directories(data);
         ASSERT_EQ(::mkfifo((data / "preferences.json").c_str(), 0644), 0);
     },
     "FIFO"},
    {"SymbolicLink",
     [](const std::filesystem::path& data) {
         WriteText(data.parent_path() / "elsewhere.json", Progress);
         std::filesystem::create_directories(data);
         std::filesystem::create_symlink(data.parent_path() / "elsewhere.json",
                                         data / "preferences.json");
     },
     "symbolic link"},
};

class RefusedPreferences : public PreferencesFile, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedPreferences, StopTheGameWithOneLineAndStayAsTheyWere) {
    GetParam().make(Data());
    if (HasFatalFailure())
        return;
    const std::vector<std::string> command = Command(GetParam().dropRoot);
    const auto before = Snapshot(_folder.Path());
    const RunResult run = RunProcess(command, _folder.Path(), 60.0);
    ASSERT_FALSE(run.timedOut) << "the game hung on what is in the file's place";
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find((Data() / "preferences.json").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(_folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(InPlace, RefusedPreferences, testing::ValuesIn(RefusedCases),
                         [](const testing::TestParamInfo<Refused>& param) {
                             return std::string(param.param.name);
                         });

// Kills right after the damaged file's copy appears, the sign that the salvage has begun, and a
// spread of moments after: preferences.json must always be there, either still the damaged file
// (the next start salvages it again) or a clean one with the salvaged entries.
TEST_F(PreferencesFile, AKillDuringTheSalvageNeverLosesTheSalvagedEntries) {
    const std::string damaged =
        "{\n    \"currentLevel\": 5,\n    \"lastUnlockedLevel\": 12,\n    \"tiles\": \"Turn,Ang";
    for (const double afterMs : {0.0, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        SCOPED_TRACE("killed " + std::to_string(afterMs) + " ms after the copy appeared");
        std::filesystem::remove_all(Data());
        WriteText(Prefs(), damaged);
        const pid_t pid = StartProcess(Command(), _folder.Path());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (SetAside(Data()).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        const bool began = !SetAside(Data()).empty();
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(afterMs));
        ::kill(pid, SIGKILL);
        FinishProcess(pid, _folder.Path(), 30.0);
        ASSERT_TRUE(began) << "no copy of the damaged file was kept within a minute";

        ASSERT_TRUE(std::filesystem::exists(Prefs())) << "the kill left no preferences.json";
        const std::string left = ReadText(Prefs());
        if (left == damaged)
            continue;
        const nlohmann::json prefs = ReadJsonFile(Prefs());
        EXPECT_EQ(prefs.value("currentLevel", -1), 5) << left;
        EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 12) << left;
    }
    const RunResult next = RunProcess(Command(), _folder.Path());
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(ReadJsonFile(Prefs()).value("lastUnlockedLevel", -1), 12);
}

// The ISO dates of `count` days in a row from 1 January 1950.
std::string Days(int count) {
    using namespace std::chrono;
    std::string text;
    const sys_days first = year{1950} / January / 1;
    for (int k = 0; k < count; ++k) {
        const year_month_day date(first + days{k});
        char iso[16];
        std::snprintf(iso, sizeof iso, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        if (k > 0)
            text += ',';
        text += iso;
    }
    return text;
}

// Far more than a megabyte: a history no game writes (ten million bytes), a newer version's
// long value beside the game's own keys and a list of solved days longer than the game keeps.
// The game starts with every entry it can use, drops the history with a line, cuts the days
// to the latest it keeps with a line, and keeps a copy of the file.
TEST_F(PreferencesFile, AFileOfManyMegabytesIsReadEntryByEntry) {
    const std::string foreign(900'000, 'n');
    const std::string days = Days(40'000);
    const nlohmann::json stored = {{"currentLevel", 3},
                                   {"lastUnlockedLevel", 12},
                                   {"history", std::string(10'000'000, 'S')},
                                   {"fromANewerVersion", foreign},
                                   {"dailySolved", days}};
    StorePrefs(stored);
    const std::string bytes = ReadText(Prefs());
    ASSERT_GT(bytes.size(), 11'000'000U);

    const RunResult run = RunProcess(Command(), _folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("\"history\""), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("solved daily puzzles"), std::string::npos) << run.err;
    const nlohmann::json prefs = ReadJsonFile(Prefs());
    EXPECT_EQ(prefs.value("currentLevel", -1), 3);
    EXPECT_EQ(prefs.value("lastUnlockedLevel", -1), 12);
    EXPECT_EQ(prefs.value("fromANewerVersion", ""), foreign);
    EXPECT_LT(prefs.value("history", "").size(), 100'000U);
    const std::string kept = prefs.value("dailySolved", "");
    EXPECT_LT(kept.size(), days.size());
    EXPECT_TRUE(days.ends_with(kept)) << "the latest days are the ones kept";
    const std::vector<std::string> copies = SetAside(Data());
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(ReadText(Data() / copies[0]), bytes);

    // What the game wrote, it reads again without a word.
    const RunResult again = RunProcess(Command(), _folder.Path());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_EQ(SetAside(Data()).size(), 1U);
}

}  // namespace
}  // namespace nt::test
