#pragma once
// Packaged resources read from a folder on disk, as the desktop build and the tools ship them.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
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
        // One read into a buffer of the file's size: music clips run to megabytes, and a
        // character-by-character copy with a doubling buffer costs milliseconds at start-up.
        // Plain C files: a C++ stream would set up the standard library's locales, 0.6 MB
        // of memory and a tenth of a millisecond before the first frame, for nothing.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                                     &std::fclose);
        if (stream == nullptr || std::fseek(stream.get(), 0, SEEK_END) != 0)
            throw ResourceNotFound(path);
        const long size = std::ftell(stream.get());
        if (size < 0 || std::fseek(stream.get(), 0, SEEK_SET) != 0)
            throw ResourceNotFound(path);
        std::setvbuf(stream.get(), nullptr, _IONBF, 0);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!bytes.empty() &&
            std::fread(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size())
            throw ResourceNotFound(path);
        return bytes;
    }

    const std::filesystem::path& Root() const { return _root; }

    // While `folder` (a first path part, "Solutions") is awaited, every path in it that is
    // missing is Awaited; the files arrive in the root while the game runs.
    void AwaitFolder(const std::string& folder, bool awaiting) {
        if (awaiting)
            _awaited.insert(folder);
        else
            _awaited.erase(folder);
    }
    bool Awaited(const std::string& path) const override {
        const std::string first = path.substr(0, path.find('/'));
        if (first.size() == path.size() || _awaited.count(first) == 0)
            return false;
        std::error_code error;
        return !std::filesystem::is_regular_file(_root / path, error);
    }

  private:
    std::filesystem::path _root;
    std::set<std::string> _awaited;
};

}  // namespace nt
