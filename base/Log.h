#pragma once
// The log: informational and error lines.

#include <string_view>

namespace nt {

// Where log lines go. The game writes its advertising events and its few error lines here.
class ILog {
  public:
    virtual ~ILog() = default;
    // An ordinary line.
    virtual void Info(std::string_view message) = 0;
    // A line at error level.
    virtual void Error(std::string_view message) = 0;
};

}  // namespace nt
