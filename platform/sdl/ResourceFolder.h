// Desktop and browser: finding the folder of the game's resources.

#pragma once

#include <filesystem>
#include <optional>

namespace nt {

// The folder of the game's resources: `requested` when given (it must exist), otherwise the
// first existing of `executableDir`/../share/ninetiles (an installed game) and `builtIn`
// (the build's resource folder). Throws std::runtime_error naming every folder tried.
std::filesystem::path FindResourceFolder(const std::optional<std::filesystem::path>& requested,
                                         const std::filesystem::path& executableDir,
                                         const std::filesystem::path& builtIn);

}  // namespace nt
