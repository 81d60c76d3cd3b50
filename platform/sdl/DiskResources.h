#pragma once
// Packaged resources read from a folder on disk, and finding that folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Resources.h"

namespace nt {

// IResources over the files of one folder; resource paths use '/' and are relative to it.
class DiskResources : public IResources {
  public:
    // Serves the files under `folder`.
    explicit DiskResources(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The file's bytes; throws ResourceNotFound for a missing file, and for any path that is
    // absolute or climbs out of the folder with "..".
    std::vector<std::uint8_t> Load(const std::string& path) override;
    // The folder served.
    const std::filesystem::path& Folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
};

// The folder of the game's resources: `requested` when given (it must exist), otherwise the
// first existing of `executableDir`/../share/ninetiles (an installed game) and `builtIn`
// (the build's resource folder). Throws std::runtime_error naming every folder tried.
std::filesystem::path FindResourceFolder(const std::optional<std::filesystem::path>& requested,
                                         const std::filesystem::path& executableDir,
                                         const std::filesystem::path& builtIn);

}  // namespace nt
