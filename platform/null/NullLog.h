#pragma once
// A log that keeps its lines.

#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace nt {

// Keeps every line with its level.
class NullLog : public ILog {
  public:
    // One kept line.
    struct Line {
        bool error;
        std::string text;
    };

    // Keeps an ordinary line.
    void Info(std::string_view message) override {
        _lines.push_back({false, std::string(message)});
    }
    // Keeps an error line.
    void Error(std::string_view message) override {
        _lines.push_back({true, std::string(message)});
    }

    // The texts of the error lines, in order.
    std::vector<std::string> Errors() const;
    // The texts of the ordinary lines, in order.
    std::vector<std::string> Infos() const;
    // Forgets the lines so far.
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
};

}  // namespace nt
