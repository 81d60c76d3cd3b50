#include "game/JsonLinesAnalytics.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "engine/prefs/DurableFile.h"

namespace nt {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataFolder, ILog& log, TimeSource now)
    : _folder(std::move(dataFolder)), _path(_folder / FileName), _log(log), _now(std::move(now)) {
    if (!_now)
        _now = [] { return std::chrono::system_clock::now(); };
    // A line an earlier run could not finish (a full disk, a power cut) would have the next
    // event glued onto it.
    std::string error;
    switch (CutUnfinishedLine(_path, LineStart, MaxLineBytes, error)) {
        case LineEnd::Whole:
        case LineEnd::Cut:
            break;
        case LineEnd::Foreign:
            _newLineFirst = true;
            break;
        case LineEnd::NotRegular:
            TurnOff(error);
            break;
        case LineEnd::Failed:
            _log.Error("Analytics file not checked for an unfinished line: " + error);
            break;
    }
}

void JsonLinesAnalytics::TurnOff(const std::string& reason) {
    _on = false;
    _log.Error("Analytics are off for this run: " + reason);
}

void JsonLinesAnalytics::LevelStart(int levelNumber, const AnalyticsParameters& parameters) {
    Write("level_start", &levelNumber, parameters);
}

void JsonLinesAnalytics::LevelComplete(int levelNumber, const AnalyticsParameters& parameters) {
    Write("level_complete", &levelNumber, parameters);
}

void JsonLinesAnalytics::CustomEvent(const std::string& name,
                                     const AnalyticsParameters& parameters) {
    Write(name, nullptr, parameters);
}

std::string JsonLinesAnalytics::FormatTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

void JsonLinesAnalytics::Write(const std::string& event, const int* levelNumber,
                               const AnalyticsParameters& parameters) {
    if (!_on)
        return;
    std::string line = _newLineFirst ? "\n" : "";
    try {
        nlohmann::ordered_json object;
        object["event"] = event;
        if (levelNumber != nullptr)
            object["level"] = *levelNumber;
        for (const auto& [name, value] : parameters) {
            // A parameter never overwrites the fields that say what and when, nor an
            // earlier parameter of the same name.
            if (name == "time" || object.contains(name))
                continue;
            object[name] = value;
        }
        object["time"] = FormatTime(_now());
        // Names come from code, but a stray byte must cost a replacement character, not
        // the event.
        line += object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        line += '\n';
    } catch (const std::exception& error) {
        _log.Error(std::string("Analytics event \"") + event + "\" not written: " + error.what());
        return;
    }

    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    // The whole line in one append, cut back again if the disk took only part of it, so the
    // file only ever holds whole lines.
    const Appended appended = AppendWhole(_path, line);
    if (appended.error.empty()) {
        _newLineFirst = false;
    } else if (appended.notRegular) {
        TurnOff(appended.error);  // put there while the game runs
    } else {
        _log.Error("Analytics event \"" + event + "\" not written: " + appended.error);
    }
}

}  // namespace nt
