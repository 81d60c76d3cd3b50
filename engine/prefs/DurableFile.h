#pragma once
// Reading a small file whole, replacing it so that a crash at any moment leaves either the old
// or the new contents on disk, and writing or appending so that a failure leaves no part behind.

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

// Writes `content` as the whole of `file` (created or emptied first; no temporary, so `file` may
// be a device). Returns why it failed, or empty; every write, and the close, is checked, so a
// full disk is never reported as success.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view content);

// Appends `content` to `file` (created when missing) all at once or not at all: after a short
// write, on a full disk, the file is cut back to its old size. Returns why it failed, or empty.
std::string AppendWhole(const std::filesystem::path& file, std::string_view content);

// Cuts `file` back to the end of its last complete line, so that text appended later starts a
// line of its own. Nothing happens to a missing or empty file, a folder, or a file ending in a
// newline.
// Returns why it failed, or empty.
std::string CutUnfinishedLine(const std::filesystem::path& file);

}  // namespace nt
