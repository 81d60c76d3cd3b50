#pragma once
// Helpers shared by the preferences tests: a scratch folder with file helpers.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/ScratchFolder.h"

namespace nt::test {

// A scratch folder with the file helpers the store tests read and write it with.
class TempFolder : public ScratchFolder {
  public:
    // Makes the folder.
    TempFolder() : ScratchFolder("prefs") {}
    // Writes `bytes` to the file `name` inside the folder, replacing it.
    void Write(const std::string& name, std::string_view bytes) const;
    // The whole content of the file `name` inside the folder.
    std::string Read(const std::string& name) const;
    // The names of the entries in the folder, sorted.
    std::vector<std::string> Names() const;
    // The names of the entries that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
};

}  // namespace nt::test
