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
//
// The file is only ever a regular file of the game's own: a symbolic link, a FIFO, a folder or
// anything else in its place switches analytics off for the run with one error line, and
// nothing is written through it. An unfinished last line is cut only when it is one of ours
// (it begins as every line does, `{"event":"`, is at most MaxLineBytes long, and the file
// belongs to the player running the game); any other unfinished rest is kept, and the next
// event starts a new line after it.
class JsonLinesAnalytics : public IAnalytics {
  public:
    // Where the time of an event comes from; the system clock unless a test sets another.
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // Name of the file inside the data folder.
    static constexpr const char* FileName = "analytics.jsonl";
    // How every line begins, and the longest unfinished line taken for one of ours.
    static constexpr const char* LineStart = "{\"event\":\"";
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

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
    // False once something else than a regular file was found in its place.
    bool IsOn() const { return _on; }
    // The time as UTC ISO-8601 to the second, e.g. "2024-05-01T12:00:00Z".
    static std::string FormatTime(std::chrono::system_clock::time_point time);

  private:
    // Switches analytics off for the run, logging why.
    void TurnOff(const std::string& reason);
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
    bool _on = true;
    // The file ends in an unfinished line that is not ours: the next event goes on a new line.
    bool _newLineFirst = false;
};

}  // namespace nt
