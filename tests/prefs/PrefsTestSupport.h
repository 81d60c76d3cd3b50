#pragma once
// Helpers shared by the preferences tests: a scratch folder and a log that remembers its lines.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace nt::test {

// A fresh, empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    // Creates the folder.
    TempFolder();
    // Removes the folder and its contents.
    ~TempFolder();
    // Owns a folder on disk; copies would remove it twice.
    TempFolder(const TempFolder&) = delete;
    // Owns a folder on disk; copies would remove it twice.
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder.
    const std::filesystem::path& Path() const { return _path; }
    // Writes `bytes` to the file `name` inside the folder, replacing it.
    void Write(const std::string& name, std::string_view bytes) const;
    // The whole content of the file `name` inside the folder.
    std::string Read(const std::string& name) const;
    // The names of the entries in the folder, sorted.
    std::vector<std::string> Names() const;
    // The names of the entries that start with `prefix`, sorted.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

  private:
    std::filesystem::path _path;
};

// A log that keeps every line, so tests can count error lines and read what they say.
class RecordingLog final : public ILog {
  public:
    // Keeps an ordinary line.
    void Info(std::string_view message) override { infos.emplace_back(message); }
    // Keeps an error line.
    void Error(std::string_view message) override { errors.emplace_back(message); }

    // Ordinary lines, oldest first.
    std::vector<std::string> infos;
    // Error lines, oldest first.
    std::vector<std::string> errors;
};

}  // namespace nt::test
