#pragma once
// A fresh, empty folder for one test, removed with everything in it.

#include <filesystem>
#include <string_view>

namespace nt::test {

// A new folder under the system's temporary folder, made unique by mkdtemp so that tests in
// parallel processes never share one; removed by the destructor.
class ScratchFolder {
  public:
    // Makes "nt-<name>-XXXXXX"; `name` only tells the folders apart when one is left behind.
    explicit ScratchFolder(std::string_view name = "test");
    ~ScratchFolder();
    // Copies would remove the folder twice.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

  private:
    std::filesystem::path _path;
};

}  // namespace nt::test
