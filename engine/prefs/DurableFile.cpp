#include "engine/prefs/DurableFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nt {
namespace {

// The text of the current errno, after what was being done.
std::string Failure(std::string_view doing, const std::filesystem::path& path) {
    const std::string reason = std::error_code(errno, std::generic_category()).message();
    return std::string(doing) + " " + path.string() + ": " + reason;
}

// What sits at `path` in place of a regular file, as a player would name it; empty when it is
// a regular file or nothing can be learnt.
std::string KindOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return {};
    }
    if (S_ISLNK(status.st_mode)) {
        return "a symbolic link";
    }
    if (S_ISDIR(status.st_mode)) {
        return "a folder";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return "a device";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    return S_ISREG(status.st_mode) ? std::string() : "not a file";
}

std::string NotRegular(const std::filesystem::path& path, const std::string& kind) {
    return path.string() + " is " + kind + ", not a regular file";
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes and forces the temporary file to disk; returns why it failed, or empty.
std::string WriteTemporary(const std::filesystem::path& temporary, std::string_view content) {
    // A leftover from an earlier crash may be there; starting from a fresh file (O_EXCL) also
    // guarantees we never write through a link someone left in its place.
    ::unlink(temporary.c_str());
    FileDescriptor file(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (file.Get() < 0) {
        return Failure("cannot create", temporary);
    }
    if (!WriteAll(file.Get(), content)) {
        return Failure("cannot write", temporary);
    }
    if (::fsync(file.Get()) != 0) {
        return Failure("cannot force to disk", temporary);
    }
    if (!file.Close()) {
        return Failure("cannot close", temporary);
    }
    return {};
}

// Forces the folder's entries to disk so that the rename itself survives a power cut.
std::string SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0) {
        return Failure("cannot open folder", folder);
    }
    // Some file systems cannot sync a folder at all; the rename is as durable there as it gets.
    if (::fsync(directory.Get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return Failure("cannot force to disk folder", folder);
    }
    return {};
}

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) {
            ::close(_fd);
        }
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

bool FileDescriptor::Close() {
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0;
}

OpenedFile OpenRegularFile(const std::filesystem::path& file, int flags, mode_t mode) {
    OpenedFile result;
    int fd = -1;
    do {
        fd = ::open(file.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int reason = errno;
        if ((reason == ENOENT || reason == ENOTDIR) && (flags & O_CREAT) == 0) {
            result.missing = true;
            return result;
        }
        // ELOOP is a link in the file's place, EISDIR a folder opened for writing, ENXIO a FIFO
        // opened for writing that nobody reads, or a device without its hardware.
        const std::string kind = KindOf(file);
        if (!kind.empty()) {
            result.notRegular = true;
            result.error = NotRegular(file, kind);
            return result;
        }
        errno = reason;
        result.error = Failure("cannot open", file);
        return result;
    }
    FileDescriptor descriptor(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.error = Failure("cannot inspect", file);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        const std::string kind = KindOf(file);
        result.notRegular = true;
        result.error = NotRegular(file, kind.empty() ? "not a file" : kind);
        return result;
    }
    const int statusFlags = ::fcntl(fd, F_GETFL);
    if (statusFlags < 0 || ::fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        result.error = Failure("cannot set the blocking mode of", file);
        return result;
    }
    result.descriptor = std::move(descriptor);
    return result;
}

FileRead ReadWholeFile(const std::filesystem::path& file) {
    FileRead result;
    OpenedFile opened = OpenRegularFile(file, O_RDONLY);
    result.exists = !opened.missing;
    if (!opened.descriptor.IsOpen()) {
        result.error = std::move(opened.error);
        return result;
    }
    const FileDescriptor input = std::move(opened.descriptor);
    struct stat status {};
    if (::fstat(input.Get(), &status) != 0) {
        result.error = Failure("cannot inspect", file);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < result.bytes.size()) {
        const ssize_t got =
            ::read(input.Get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = Failure("cannot read", file);
            return result;
        }
        if (got == 0) {
            break;  // shrank while we read; what we have is what there is
        }
        filled += static_cast<std::size_t>(got);
    }
    result.bytes.resize(filled);
    return result;
}

std::string ReplaceFileDurably(const std::filesystem::path& file,
                               const std::filesystem::path& temporary, std::string_view content) {
    std::string error = WriteTemporary(temporary, content);
    if (error.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Failure("cannot rename " + temporary.string() + " to", file);
    }
    if (!error.empty()) {
        const int cause = errno;
        ::unlink(temporary.c_str());
        errno = cause;
        return error;
    }
    return SyncFolder(file.parent_path());
}

std::string WriteWholeFile(const std::filesystem::path& file, std::string_view content) {
    FileDescriptor output(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (output.Get() < 0) {
        return Failure("cannot create", file);
    }
    if (!WriteAll(output.Get(), content)) {
        return Failure("cannot write", file);
    }
    if (!output.Close()) {
        return Failure("cannot close", file);
    }
    return {};
}

Appended AppendWhole(const std::filesystem::path& file, std::string_view content) {
    OpenedFile opened = OpenRegularFile(file, O_WRONLY | O_APPEND | O_CREAT);
    if (!opened.descriptor.IsOpen()) {
        return {std::move(opened.error), opened.notRegular};
    }
    FileDescriptor output = std::move(opened.descriptor);
    struct stat status {};
    if (::fstat(output.Get(), &status) != 0) {
        return {Failure("cannot inspect", file)};
    }
    if (!WriteAll(output.Get(), content)) {
        std::string error = Failure("cannot write", file);
        if (::ftruncate(output.Get(), status.st_size) != 0) {
            error += "; " + Failure("cannot cut back", file);
        }
        return {std::move(error)};
    }
    if (!output.Close()) {
        return {Failure("cannot close", file)};
    }
    return {};
}

LineEnd CutUnfinishedLine(const std::filesystem::path& file, std::string_view ownStart,
                          std::size_t maxLine, std::string& error) {
    OpenedFile opened = OpenRegularFile(file, O_RDWR);
    error = opened.error;
    if (opened.missing)
        return LineEnd::Whole;  // nothing written yet
    if (!opened.descriptor.IsOpen())
        return opened.notRegular ? LineEnd::NotRegular : LineEnd::Failed;
    FileDescriptor input = std::move(opened.descriptor);
    struct stat status {};
    if (::fstat(input.Get(), &status) != 0) {
        error = Failure("cannot inspect", file);
        return LineEnd::Failed;
    }
    if (status.st_size == 0) {
        return LineEnd::Whole;
    }
    // Read backwards a block at a time until a newline shows where the last line began; past
    // `maxLine` bytes without one, the rest is no line of ours.
    std::array<char, 4096> block{};
    const off_t limit = std::max<off_t>(0, status.st_size - static_cast<off_t>(maxLine) - 1);
    off_t lineStart = 0;
    off_t end = status.st_size;
    bool lastByte = true;
    while (end > limit) {
        const off_t start = std::max<off_t>(limit, end - static_cast<off_t>(block.size()));
        const auto length = static_cast<std::size_t>(end - start);
        if (::pread(input.Get(), block.data(), length, start) != static_cast<ssize_t>(length)) {
            error = Failure("cannot read", file);
            return LineEnd::Failed;
        }
        std::size_t at = length;
        while (at > 0 && block[at - 1] != '\n') {
            --at;
        }
        if (at > 0) {
            if (lastByte && at == length) {
                return LineEnd::Whole;
            }
            lineStart = start + static_cast<off_t>(at);
            break;
        }
        lastByte = false;
        end = start;
        if (end == limit && limit > 0) {
            return LineEnd::Foreign;  // longer than any line we write
        }
    }
    // Only a line that starts as ours do, in a file of our own user, is ours to cut.
    const auto rest = static_cast<std::size_t>(status.st_size - lineStart);
    std::string start(std::min(rest, ownStart.size()), '\0');
    if (::pread(input.Get(), start.data(), start.size(), lineStart) !=
        static_cast<ssize_t>(start.size())) {
        error = Failure("cannot read", file);
        return LineEnd::Failed;
    }
    if (status.st_uid != ::geteuid() || !ownStart.starts_with(start)) {
        return LineEnd::Foreign;
    }
    if (::ftruncate(input.Get(), lineStart) != 0) {
        error = Failure("cannot cut", file);
        return LineEnd::Failed;
    }
    return LineEnd::Cut;
}

}  // namespace nt
