#pragma once
// The command line of the ninetiles executable.

#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace nt {

// A command line that cannot be understood; what() says why.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `arguments` come after the program name.
AppOptions ParseCommandLine(const std::vector<std::string>& arguments);
// Printed by --help and after a bad option.
std::string UsageText();
// "ninetiles <version>".
std::string VersionText();

}  // namespace nt
