#pragma once
// Analytics kept on the device: one JSON object per line in the player's data folder.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "game/Analytics.h"

namespace nt {

class ILog;

// Appends every event to "analytics.jsonl" as one whole line, e.g.
// {"event":"level_complete","level":3,"board_changes":7,"time":"2024-05-01T12:00:00Z"}.
// Nothing leaves the device. A failed write logs one error line and is otherwise dropped; it
// leaves no part of the line behind, and an unfinished line an earlier run left is cut off
// when the file is opened, so readers only ever meet whole lines.
class JsonLinesAnalytics : public IAnalytics {
  public:
    // Where the time of an event comes from; the system clock unless a test sets another.
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // Name of the file inside the data folder.
    static constexpr const char* FileName = "analytics.jsonl";

    // Writes into `dataFolder` (created when missing) and reports failures to `log`, which
    // must outlive this object. Cuts off an unfinished last line of the file.
    JsonLinesAnalytics(std::filesystem::path dataFolder, ILog& log, TimeSource now = {});

    // {"event":"level_start","level":N, ...parameters, "time":...}.
    void LevelStart(int levelNumber, const AnalyticsParameters& parameters = {}) override;
    // {"event":"level_complete","level":N, ...parameters, "time":...}.
    void LevelComplete(int levelNumber, const AnalyticsParameters& parameters) override;
    // {"event":name, ...parameters, "time":...}.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    // The file the events go to.
    const std::filesystem::path& FilePath() const { return _path; }
    // The time as UTC ISO-8601 to the second, e.g. "2024-05-01T12:00:00Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

  private:
    // Builds the line and appends it; `levelNumber` is null for custom events.
    void Write(const std::string& event, const int* levelNumber,
               const AnalyticsParameters& parameters);

    // The player's data folder.
    std::filesystem::path _folder;
    // The file inside it.
    std::filesystem::path _path;
    // Where failures are reported.
    ILog& _log;
    // The time of each event.
    TimeSource _now;
};

}  // namespace nt
