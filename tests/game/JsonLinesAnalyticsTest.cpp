#include "game/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/null/NullLog.h"

namespace nt::test {
namespace {

class JsonLinesAnalyticsTest : public ::testing::Test {
  protected:
    // The folder is cleared but not created, so a logger also has to cope with a folder that does
    // not exist yet. The test name in the path keeps the tests of this fixture apart when they run
    // at the same time.
    void SetUp() override {
        folder =
            std::filesystem::temp_directory_path() /
            ("nt-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // 2024-05-01T12:34:56Z.
    static std::chrono::system_clock::time_point FixedTime() {
        return std::chrono::system_clock::time_point(std::chrono::seconds(1714566896));
    }
    JsonLinesAnalytics Make() { return JsonLinesAnalytics(folder, log, FixedTime); }

    // A missing file gives an empty list. getline drops the newline, so a last line without one
    // looks the same here as a finished line.
    std::vector<std::string> Lines() const {
        std::ifstream in(folder / JsonLinesAnalytics::FileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path folder;
    NullLog log;
};

TEST_F(JsonLinesAnalyticsTest, EachEventIsOneOrderedLineAppendedToTheFile) {
    {
        // The inner scope destroys the first logger before the second one opens the same file, as
        // two runs in a row would.
        JsonLinesAnalytics analytics = Make();
        analytics.LevelStart(3);
        analytics.LevelComplete(3, {{"board_changes", 7}});
    }
    // A second run appends behind the first instead of starting the file again.
    Make().CustomEvent("hint", {{"level", 4}, {"board_changes", 12}});

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"level_start","level":3,"time":"2024-05-01T12:34:56Z"})");
    EXPECT_EQ(lines[1], R"({"event":"level_complete","level":3,"board_changes":7,)"
                        R"("time":"2024-05-01T12:34:56Z"})");
    EXPECT_EQ(lines[2],
              R"({"event":"hint","level":4,"board_changes":12,"time":"2024-05-01T12:34:56Z"})");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(JsonLinesAnalyticsTest, NamesAreEscapedAndCannotOverwriteTheFixedFields) {
    // Parameters named like the fixed fields are dropped, and of two equal names the first wins: x
    // is 3, not 4. Three fields remain: event, time and x.
    Make().CustomEvent("quote\" and \n line", {{"event", 1}, {"time", 2}, {"x", 3}, {"x", 4}});
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    const auto parsed = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(parsed["event"], "quote\" and \n line");
    EXPECT_EQ(parsed["time"], "2024-05-01T12:34:56Z");
    EXPECT_EQ(parsed["x"], 3);
    EXPECT_EQ(parsed.size(), 3u);
}

TEST_F(JsonLinesAnalyticsTest, AFailedWriteLogsOneErrorLineAndDoesNotThrow) {
    // A file where the data folder should be makes every open fail.
    std::filesystem::create_directories(folder.parent_path());
    std::ofstream(folder) << "not a folder";
    JsonLinesAnalytics analytics = Make();
    EXPECT_NO_THROW(analytics.LevelStart(1));
    EXPECT_NO_THROW(analytics.CustomEvent("hint", {{"level", 1}}));
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("level_start"), std::string::npos);
    EXPECT_TRUE(analytics.IsOn());
    std::filesystem::remove(folder);
}

// What may lie where the file should be, made before the game starts or while it runs.
struct NotAFile {
    const char* name;
    // Makes it at `file`, beside `other`, the player's own file of notes.
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& other)> make;
};

void PrintTo(const NotAFile& place, std::ostream* out) {
    *out << place.name;
}

class NotARegularFile : public JsonLinesAnalyticsTest,
                        public ::testing::WithParamInterface<NotAFile> {
  protected:
    // The player's file a link may point to; its last line has no newline, as a cut line of
    // ours would not either.
    static constexpr const char* Notes = "shopping\n{\"event\":\"milk";
};

// Nothing is written through it, nothing waits on it, and the game hears of it once.
TEST_P(NotARegularFile, TurnsAnalyticsOffForTheRunWithOneLine) {
    for (const bool whileRunning : {false, true}) {
        SCOPED_TRACE(whileRunning ? "put there while the game runs" : "there at the start");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path other = folder / "notes.txt";
        std::ofstream(other, std::ios::binary) << Notes;
        const std::filesystem::path file = folder / JsonLinesAnalytics::FileName;
        log.Clear();
        std::optional<JsonLinesAnalytics> analytics;
        if (!whileRunning) {
            GetParam().make(file, other);
            analytics.emplace(folder, log, FixedTime);
        } else {
            analytics.emplace(folder, log, FixedTime);
            analytics->LevelStart(1);
            std::filesystem::remove(file);
            GetParam().make(file, other);
        }
        analytics->LevelStart(2);
        analytics->CustomEvent("hint", {{"level", 2}});
        EXPECT_FALSE(analytics->IsOn());
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("Analytics are off"), std::string::npos) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(file.string()), std::string::npos) << log.Errors()[0];
        std::ifstream in(other, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Notes);
        EXPECT_FALSE(std::filesystem::exists(folder / "nothing.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, NotARegularFile,
    ::testing::Values(
        NotAFile{"ALinkToAnotherFile",
                 [](const std::filesystem::path& file, const std::filesystem::path& other) {
                     std::filesystem::create_symlink(other, file);
                 }},
        NotAFile{"ALinkToNothing",
                 [](const std::filesystem::path& file, const std::filesystem::path& other) {
                     std::filesystem::create_symlink(other.parent_path() / "nothing.txt", file);
                 }},
        NotAFile{"AFifo",
                 [](const std::filesystem::path& file, const std::filesystem::path&) {
                     ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
                 }},
        NotAFile{"AFolder",
                 [](const std::filesystem::path& file, const std::filesystem::path&) {
                     std::filesystem::create_directory(file);
                 }}),
    [](const ::testing::TestParamInfo<NotAFile>& param) { return param.param.name; });

// A line cut short by a full disk or a killed run is gone by the next event: no reader meets a
// broken line, and the next event is not glued onto it.
TEST_F(JsonLinesAnalyticsTest, AnUnfinishedLastLineIsCutOffBeforeTheNextEvent) {
    const std::string whole = R"({"event":"level_start","level":1,"time":"2024-05-01T12:34:56Z"})";
    const struct {
        const char* name;
        std::string before;
        std::vector<std::string> kept;
    } cases[] = {
        {"CutSecondLine", whole + "\n{\"event\":\"level_comp", {whole}},
        {"CutOnlyLine", "{\"event\":\"le", {}},
        {"CutLineLongerThanABlock", whole + "\n{\"event\":\"" + std::string(10000, 'x'), {whole}},
        {"WholeLines", whole + "\n", {whole}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the logger opens it. Truncating removes what the previous case left.
        std::ofstream(folder / JsonLinesAnalytics::FileName, std::ios::binary | std::ios::trunc)
            << c.before;
        Make().LevelStart(2);
        std::vector<std::string> expected = c.kept;
        expected.push_back(R"({"event":"level_start","level":2,"time":"2024-05-01T12:34:56Z"})");
        EXPECT_EQ(Lines(), expected);
    }
    EXPECT_TRUE(log.Errors().empty());
}

// An unfinished rest that is not a line of ours is kept whole; the next event goes on a line of
// its own after it, and the one after that follows as usual.
TEST_F(JsonLinesAnalyticsTest, AnUnfinishedRestThatIsNotOursIsKept) {
    const std::string event2 = R"({"event":"level_start","level":2,"time":"2024-05-01T12:34:56Z"})";
    const std::string event3 = R"({"event":"level_start","level":3,"time":"2024-05-01T12:34:56Z"})";
    const struct {
        const char* name;
        std::string before;
        // Whether the file is handed to another user first (only root can do that).
        bool anotherUsers;
    } cases[] = {
        {"SomeoneElsesLine", "my notes\nthe last line", false},
        {"OurStartButLongerThanAnyLineOfOurs",
         "{\"event\":\"" + std::string(JsonLinesAnalytics::MaxLineBytes, 'x'), false},
        {"OurLineInAnotherUsersFile", "{\"event\":\"level_comp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anotherUsers && ::geteuid() != 0) {
            std::printf("skipped %s: only root can give a file to another user\n", c.name);
            continue;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / JsonLinesAnalytics::FileName;
        std::ofstream(file, std::ios::binary) << c.before;
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        {
            JsonLinesAnalytics analytics = Make();
            analytics.LevelStart(2);
            analytics.LevelStart(3);
        }
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
                  c.before + "\n" + event2 + "\n" + event3 + "\n");
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Runs in a child process: logs events while the file size limit lets only part of the second
// line through, as a full disk would, then with room again; prints what the file holds.
[[noreturn]] void LogOnAFullDisk(const std::filesystem::path& folder) {
    ::signal(SIGXFSZ, SIG_IGN);
    NullLog log;
    JsonLinesAnalytics analytics(folder, log);
    analytics.LevelStart(1);
    // The size is read while the logger is still alive, which works because an event is already in
    // the file when its call returns.
    const auto size = std::filesystem::file_size(folder / JsonLinesAnalytics::FileName);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Ten more bytes are fewer than the second line needs, so its write stops partway. Lowering
    // just the soft limit lets the process raise it again afterwards. With SIGXFSZ ignored, the
    // write fails with an error instead of ending the process.
    const rlimit full{static_cast<rlim_t>(size + 10), limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    analytics.LevelComplete(1, {{"board_changes", 12}});
    ::setrlimit(RLIMIT_FSIZE, &limit);
    analytics.LevelStart(2);
    std::ifstream file(folder / JsonLinesAnalytics::FileName, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    int lines = 0;
    int broken = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        ++lines;
        broken += nlohmann::json::accept(text.substr(start, end - start)) ? 0 : 1;
    }
    std::fprintf(stderr, "errors=%zu lines=%d broken=%d rest=%zu\n", log.Errors().size(), lines,
                 broken, text.size() - start);
    // Leaves at once, without running destructors or exit handlers of the test program copied into
    // the child.
    std::_Exit(0);
}

TEST_F(JsonLinesAnalyticsTest, ALineIsWrittenWholeOrNotAtAll) {
    // The failed event gives the one error, the events before and after it give the two lines, and
    // rest=0 means that no bytes follow the last newline.
    EXPECT_EXIT(LogOnAFullDisk(folder), ::testing::ExitedWithCode(0),
                "errors=1 lines=2 broken=0 rest=0");
}

TEST(JsonLinesAnalyticsTime, FormatsUtcToTheSecond) {
    using std::chrono::seconds;
    using std::chrono::system_clock;
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point(seconds(0))),
              "1970-01-01T00:00:00Z");
    // One second before noon on a leap day, so an error in the leap year rule or in rounding would
    // show.
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point(seconds(951825599))),
              "2000-02-29T11:59:59Z");
}

}  // namespace
}  // namespace nt::test
