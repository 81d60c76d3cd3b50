#pragma once
// Packaged read-only resources, loaded by path as raw bytes and released again.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace nt {

// The message names the path.
class ResourceNotFound : public std::runtime_error {
  public:
    explicit ResourceNotFound(const std::string& path)
        : std::runtime_error("resource not found: " + path) {}
};

// Source of packaged resources such as "Solutions/level1" or "art/tile_turn.png".
class IResources {
  public:
    virtual ~IResources() = default;
    // Throws ResourceNotFound when `path` names no resource.
    virtual std::vector<std::uint8_t> Load(const std::string& path) = 0;
    // Tells the source that the caller is done with `path`; sources that cache may drop it.
    virtual void Release(const std::string& path) { (void)path; }
    // True while `path` is not there yet but is on its way (a page fetches some resources after
    // its first frame): a caller that found it missing looks again later instead of giving up.
    virtual bool Awaited(const std::string& path) const {
        (void)path;
        return false;
    }
};

}  // namespace nt
