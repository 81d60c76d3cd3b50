#include "engine/prefs/FolderLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace nt {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    // Close-on-exec, so a browser started to open a link does not inherit the lock and keep the
    // folder taken after the game has gone.
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0)
        return;
    int result = 0;
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _state = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK)
        _state = State::HeldByAnother;
    ::close(_fd);
    _fd = -1;
}

FolderLock::~FolderLock() {
    if (_fd >= 0)
        ::close(_fd);
}

}  // namespace nt
