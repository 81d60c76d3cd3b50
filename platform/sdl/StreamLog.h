// Desktop and browser: the log of the SDL builds: errors to stderr, details too when asked,
// optionally everything to a file.

#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "base/Log.h"

namespace nt {

// Writes error lines prefixed "error: " to stderr, and info lines as they are only when
// `verbose`: a player's terminal shows what went wrong, not what the services are doing. When a
// log file was given, every line also goes there (flushed per line so a crash loses nothing).
class StreamLog : public ILog {
  public:
    explicit StreamLog(bool verbose = false) : _verbose(verbose) {}
    // Also appends to `filePath`; a file that cannot be opened is reported once on stderr and
    // then skipped.
    StreamLog(bool verbose, const std::string& filePath);

    void Info(std::string_view message) override;
    void Error(std::string_view message) override;

  private:
    void Write(std::string_view prefix, std::string_view message, bool toTerminal);

    bool _verbose;
    // C files rather than C++ streams, which would set up the standard library's locales at
    // start-up (0.6 MB); each line goes out in one write.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file{nullptr, &std::fclose};
};

}  // namespace nt
