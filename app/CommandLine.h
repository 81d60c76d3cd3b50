#pragma once
// The command line of the ninetiles executable.

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace nt {

// A command line that cannot be understood; what() says why.
class UsageError : public std::runtime_error {
  public:
    // Carries the reason shown above the usage text.
    using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name; throws UsageError.
AppOptions ParseCommandLine(const std::vector<std::string>& arguments);
// Parses "WxH" (positive whole numbers, at most 16384); none when malformed.
std::optional<Vector2> ParseWindowSize(const std::string& text);
// The usage text printed by --help and after a bad option.
std::string UsageText();
// "ninetiles <version>".
std::string VersionText();

}  // namespace nt
