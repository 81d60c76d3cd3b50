#pragma once
// Reading a small file whole, and replacing it so that a crash at any moment leaves either the old
// or the new contents on disk.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace nt {

struct FileRead {
    // False when there is no such file (nor the folder it would be in).
    bool exists = false;
    // Valid when `error` is empty.
    std::string bytes;
    // Why the file exists but could not be read.
    std::string error;
};

// Reads `file` whole; a file larger than `maxBytes` is reported as an error rather than read.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

// Writes `content` to `temporary` (which must sit in the same folder as `file`), forces it to disk,
// renames it over `file` and forces the folder entry to disk. Returns why it failed, or empty on
// success; on failure `file` is untouched and `temporary` is removed.
std::string ReplaceFileDurably(const std::filesystem::path& file,
                               const std::filesystem::path& temporary, std::string_view content);

}  // namespace nt
