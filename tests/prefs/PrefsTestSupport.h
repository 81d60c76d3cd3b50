#pragma once
// Helpers shared by the preferences tests: a scratch folder with file helpers.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace nt::test {

// Files are named relative to the folder; lists of names are sorted.
class TempFolder : public ScratchFolder {
  public:
    TempFolder() : ScratchFolder("prefs") {}
    // Replaces the file.
    void Write(const std::string& name, std::string_view bytes) const;
    std::string Read(const std::string& name) const;
    std::vector<std::string> Names() const;
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
};

}  // namespace nt::test
