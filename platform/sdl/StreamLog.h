#pragma once
// The desktop log: every line to stderr, optionally also appended to a file.

#include <fstream>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace nt {

// Writes info lines as they are and error lines prefixed "error: ", to stderr and, when a log
// file was given, to that file too (flushed per line so a crash loses nothing).
class StreamLog : public ILog {
  public:
    StreamLog() = default;
    // Also appends to `filePath`; a file that cannot be opened is reported once on stderr and
    // then skipped.
    explicit StreamLog(const std::string& filePath);

    void Info(std::string_view message) override;
    void Error(std::string_view message) override;

  private:
    void Write(std::string_view prefix, std::string_view message);

    std::ofstream _file;
};

}  // namespace nt
