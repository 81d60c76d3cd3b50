#pragma once
// Packaged resources read from a folder on disk, as the desktop build and the tools ship them.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/Resources.h"

namespace nt {

// Resources under one root folder: "Solutions/level1" is the file root/Solutions/level1.
// Paths that are absolute or climb out with ".." never resolve, so a resource name can only
// reach files inside the root.
class FolderResources : public IResources {
  public:
    explicit FolderResources(std::filesystem::path root) : _root(std::move(root)) {}

    // Throws ResourceNotFound also for a path that is empty or names no readable regular file.
    std::vector<std::uint8_t> Load(const std::string& path) override {
        const std::filesystem::path relative(path);
        if (path.empty() || relative.is_absolute() || relative.has_root_name() ||
            relative.has_root_directory()) {
            throw ResourceNotFound(path);
        }
        for (const auto& part : relative) {
            if (part == "..")
                throw ResourceNotFound(path);
        }
        const std::filesystem::path file = _root / relative;
        std::error_code error;
        if (!std::filesystem::is_regular_file(file, error))
            throw ResourceNotFound(path);
        std::ifstream stream(file, std::ios::binary | std::ios::ate);
        if (!stream)
            throw ResourceNotFound(path);
        // One read into a buffer of the file's size: music clips run to megabytes, and a
        // character-by-character copy with a doubling buffer costs milliseconds at start-up.
        const std::streamoff size = stream.tellg();
        if (size < 0)
            throw ResourceNotFound(path);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        stream.seekg(0);
        if (!bytes.empty() &&
            !stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
            throw ResourceNotFound(path);
        return bytes;
    }

    const std::filesystem::path& Root() const { return _root; }

  private:
    std::filesystem::path _root;
};

}  // namespace nt
