/*
 * Loads a resource by checking its path as text, joining it to the served folder and reading the
 * whole file. A refused path and a missing file both end in ResourceNotFound, so callers handle
 * one case. Finding the folder is separate: candidates are tried in order and the first that is a
 * directory wins.
 */
#include "platform/sdl/DiskResources.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace nt {

namespace {

bool StaysInside(const std::filesystem::path& relative) {
    // On Windows "C:x" is not absolute, yet joining it would replace the folder; the root name
    // test refuses it.
    if (relative.empty() || relative.is_absolute() || relative.has_root_name())
        return false;
    for (const auto& part : relative) {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused although it
        // would end up inside.
        if (part == "..")
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> DiskResources::Load(const std::string& path) {
    const std::filesystem::path relative(path);
    if (!StaysInside(relative))
        throw ResourceNotFound(path);
    const std::filesystem::path full = folder_ / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(full, error))
        throw ResourceNotFound(path);
    std::ifstream in(full, std::ios::binary);
    if (!in)
        throw ResourceNotFound(path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

std::filesystem::path FindResourceFolder(const std::optional<std::filesystem::path>& requested,
                                         const std::filesystem::path& executableDir,
                                         const std::filesystem::path& builtIn) {
    std::vector<std::filesystem::path> candidates;
    // A requested folder is the sole candidate, so a mistyped one fails instead of quietly falling
    // back.
    if (requested) {
        candidates.push_back(*requested);
    } else {
        if (!executableDir.empty()) {
            candidates.push_back(executableDir / ".." / "share" / "ninetiles");
        }
        candidates.push_back(builtIn);
    }
    std::string tried;
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (!candidate.empty() && std::filesystem::is_directory(candidate, error)) {
            return candidate.lexically_normal();
        }
        tried += (tried.empty() ? "" : ", ") + candidate.string();
    }
    throw std::runtime_error("resource folder not found (tried " + tried +
                             "); build the resources or pass --resources DIR");
}

}  // namespace nt
