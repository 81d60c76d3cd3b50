#include "game/JsonLinesAnalytics.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace nt {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataFolder, ILog& log, TimeSource now)
    : _folder(std::move(dataFolder)), _path(_folder / FileName), _log(log), _now(std::move(now)) {
    if (!_now)
        _now = [] { return std::chrono::system_clock::now(); };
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
    std::string line;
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
        line = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        line += '\n';
    } catch (const std::exception& error) {
        _log.Error(std::string("Analytics event \"") + event + "\" not written: " + error.what());
        return;
    }

    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    // One fwrite of the whole line to a file opened for appending, then a flush, so a line
    // is never interleaved with or cut by another.
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(_path.c_str(), "ab"));
    bool written = file != nullptr &&
                   std::fwrite(line.data(), 1, line.size(), file.get()) == line.size() &&
                   std::fflush(file.get()) == 0;
    if (!written)
        _log.Error("Analytics event \"" + event + "\" not written to " + _path.string());
}

}  // namespace nt
