/*
 * Checks the JSON Lines event log by writing real files in a temporary folder and reading them
 * back. The fixture builds loggers over that folder with a fixed clock, so whole lines can be
 * compared as text, and a NullLog collects the errors the logger reports. The cases cover
 * appending across runs, field order, failing opens and the repair of an unfinished last line. The
 * disk-full case runs in a child process, because it lowers a limit that holds for the whole
 * process.
 */
#include "game/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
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
    // A folder where the file should be makes every open fail.
    std::filesystem::create_directories(folder / JsonLinesAnalytics::FileName);
    JsonLinesAnalytics analytics = Make();
    EXPECT_NO_THROW(analytics.LevelStart(1));
    EXPECT_NO_THROW(analytics.CustomEvent("hint", {{"level", 1}}));
    // Two failed events give two error lines, one for each, and the first names the event that was
    // lost.
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("level_start"), std::string::npos);
}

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
