#pragma once
// The log: informational and error lines.

#include <string_view>

namespace nt {

// Where log lines go. The game writes its advertising events and its few error lines here.
class ILog {
  public:
    virtual ~ILog() = default;
    virtual void Info(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
};

}  // namespace nt
