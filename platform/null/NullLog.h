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
    struct Line {
        bool error;
        std::string text;
    };

    void Info(std::string_view message) override {
        _lines.push_back({false, std::string(message)});
    }
    void Error(std::string_view message) override {
        _lines.push_back({true, std::string(message)});
    }

    // The texts of one level, in order.
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    // Forgets the lines so far.
    void Clear() { _lines.clear(); }

  private:
    std::vector<Line> _lines;
};

}  // namespace nt
