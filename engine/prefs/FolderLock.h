#pragma once
// One owner per data folder: two copies of the game writing the same progress would each put
// their stale state back over the other's.

#include <filesystem>

namespace nt {

// An exclusive lock on a folder, taken without waiting and held until the object goes (or the
// process ends, however it ends: the system drops the lock with the descriptor). The lock is
// on the folder itself, so it leaves no file behind.
class FolderLock {
  public:
    enum class State {
        // This object owns the folder.
        Held,
        // Another process (or another lock object) owns it.
        HeldByAnother,
        // The folder cannot be locked: it is missing, or its file system has no such locks.
        Unavailable,
    };

    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return _state; }

  private:
    int _fd = -1;
    State _state = State::Unavailable;
};

}  // namespace nt
