// Desktop and browser: the code of StreamLog.h.
#include "platform/sdl/StreamLog.h"

namespace nt {

// Turns each message into one line, prefix and newline included, for stderr, the file or both.
// Info reaches the terminal only when verbose, Error in either case, and the file, opened for
// appending, gets both. If it did not open, the null handle makes Write skip it.
StreamLog::StreamLog(bool verbose, const std::string& filePath)
    : _verbose(verbose), _file(std::fopen(filePath.c_str(), "a"), &std::fclose) {
    if (_file == nullptr)
        std::fprintf(stderr, "error: cannot open log file %s\n", filePath.c_str());
}

void StreamLog::Info(std::string_view message) {
    Write("", message, _verbose);
}

void StreamLog::Error(std::string_view message) {
    Write("error: ", message, true);
}

void StreamLog::Write(std::string_view prefix, std::string_view message, bool toTerminal) {
    std::string line;
    line.reserve(prefix.size() + message.size() + 1);
    line.append(prefix).append(message).push_back('\n');
    if (toTerminal)
        std::fwrite(line.data(), 1, line.size(), stderr);
    if (_file != nullptr) {
        std::fwrite(line.data(), 1, line.size(), _file.get());
        std::fflush(_file.get());
    }
}

}  // namespace nt
