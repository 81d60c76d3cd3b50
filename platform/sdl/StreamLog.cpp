#include "platform/sdl/StreamLog.h"

#include <iostream>

namespace nt {

StreamLog::StreamLog(const std::string& filePath) : file_(filePath, std::ios::app) {
    if (!file_)
        std::cerr << "error: cannot open log file " << filePath << '\n';
}

void StreamLog::Info(std::string_view message) {
    Write("", message);
}

void StreamLog::Error(std::string_view message) {
    Write("error: ", message);
}

void StreamLog::Write(std::string_view prefix, std::string_view message) {
    std::cerr << prefix << message << '\n';
    if (file_)
        file_ << prefix << message << std::endl;
}

}  // namespace nt
