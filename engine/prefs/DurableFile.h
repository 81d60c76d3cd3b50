#pragma once
// Reading a small file whole, replacing it so that a crash at any moment leaves either the old
// or the new contents on disk, and writing or appending so that a failure leaves no part behind.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace nt {

// An open file descriptor, closed when the object goes, whichever way its owner leaves.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : _fd(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int Get() const { return _fd; }
    bool IsOpen() const { return _fd >= 0; }
    // Closes now, so that a delayed write error reported by close is seen; false on failure.
    bool Close();

  private:
    int _fd;
};

// What OpenRegularFile found.
struct OpenedFile {
    // Open when `error` is empty and the file is not `missing`.
    FileDescriptor descriptor;
    // Nothing by that name (nor the folder it would be in); only without O_CREAT.
    bool missing = false;
    // Something else than a regular file is in its place: a symbolic link, a folder, a FIFO, a
    // device or a socket. `error` says which.
    bool notRegular = false;
    // Why it could not be opened, naming the file; empty on success or when missing.
    std::string error;
};

// Opens `file` with `flags` (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...; O_CLOEXEC is added)
// only when it is a regular file: a symbolic link in its place is not followed, a FIFO is not
// waited on (it is opened without blocking, checked with fstat, and only a regular file gets
// its blocking mode back), and a folder or device is not used.
OpenedFile OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode = 0644);

struct FileRead {
    // False when there is no such file (nor the folder it would be in).
    bool exists = false;
    // Valid when `error` is empty.
    std::string bytes;
    // Why the file exists but could not be read.
    std::string error;
};

// Reads `file` whole, whatever its size, when it is a regular file (see OpenRegularFile).
FileRead ReadWholeFile(const std::filesystem::path& file);

// Writes `content` to `temporary` (which must sit in the same folder as `file`), forces it to disk,
// renames it over `file` and forces the folder entry to disk. Returns why it failed, or empty on
// success; on failure `file` is untouched, `temporary` is removed and errno tells the cause.
std::string ReplaceFileDurably(const std::filesystem::path& file,
                               const std::filesystem::path& temporary, std::string_view content);

// Writes `content` as the whole of `file` (created or emptied first; no temporary, so `file` may
// be a device). Returns why it failed, or empty; every write, and the close, is checked, so a
// full disk is never reported as success.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view content);

// What AppendWhole did.
struct Appended {
    // Why nothing was appended, naming the file; empty on success.
    std::string error;
    // Something else than a regular file is in the file's place; `error` says what.
    bool notRegular = false;
};

// Appends `content` to `file` (created when missing) all at once or not at all: after a short
// write, on a full disk, the file is cut back to its old size. Only a regular file is written
// (OpenRegularFile).
Appended AppendWhole(const std::filesystem::path& file, std::string_view content);

// What the end of a file of lines held; see CutUnfinishedLine.
enum class LineEnd {
    // No file yet, an empty one, or one that ends with a newline.
    Whole,
    // An unfinished line of ours was cut off.
    Cut,
    // The unfinished rest is not ours to cut, and is left as it is.
    Foreign,
    // Something else than a regular file is in the file's place; see the error.
    NotRegular,
    // The file could not be opened, read or cut; see the error.
    Failed,
};

// Cuts `file` back to the end of its last complete line when the rest after it is an unfinished
// line of our own, so that text appended later starts a line of its own. The rest counts as ours
// only when the file is a regular file (OpenRegularFile) of this process's user and the rest
// begins as each of our lines does (`ownStart`, or a beginning of it when the rest is shorter)
// and is no longer than `maxLine` bytes; otherwise the file is never shortened. On NotRegular
// and Failed, `error` says why.
LineEnd CutUnfinishedLine(const std::filesystem::path& file, std::string_view ownStart,
                          std::size_t maxLine, std::string& error);

}  // namespace nt
