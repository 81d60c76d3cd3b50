/*
 * Info and Error both go through one Write, which picks the outputs for each line.
 */
#include "platform/sdl/StreamLog.h"

#include <iostream>

namespace nt {

StreamLog::StreamLog(bool verbose, const std::string& filePath)
    : _verbose(verbose), _file(filePath, std::ios::app) {
    if (!_file)
        std::cerr << "error: cannot open log file " << filePath << '\n';
}

void StreamLog::Info(std::string_view message) {
    Write("", message, _verbose);
}

void StreamLog::Error(std::string_view message) {
    Write("error: ", message, true);
}

void StreamLog::Write(std::string_view prefix, std::string_view message, bool toTerminal) {
    if (toTerminal)
        std::cerr << prefix << message << '\n';
    // A stream that was never opened still passes this test; its first write fails, and later
    // lines skip it.
    if (_file)
        _file << prefix << message << std::endl;
}

}  // namespace nt
