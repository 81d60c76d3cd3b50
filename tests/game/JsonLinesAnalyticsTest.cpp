#include "game/JsonLinesAnalytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/null/NullLog.h"

namespace nt::test {
namespace {

class JsonLinesAnalyticsTest : public ::testing::Test {
  protected:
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
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("level_start"), std::string::npos);
}

TEST(JsonLinesAnalyticsTime, FormatsUtcToTheSecond) {
    using std::chrono::seconds;
    using std::chrono::system_clock;
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point(seconds(0))),
              "1970-01-01T00:00:00Z");
    EXPECT_EQ(JsonLinesAnalytics::FormatTime(system_clock::time_point(seconds(951825599))),
              "2000-02-29T11:59:59Z");
}

}  // namespace
}  // namespace nt::test
