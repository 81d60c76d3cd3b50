#pragma once
// Resources held in memory, added by the test.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Resources.h"

namespace nt {

// Path → bytes; a missing path throws ResourceNotFound like the real source.
class NullResources : public IResources {
  public:
    // The bytes under `path`.
    std::vector<std::uint8_t> Load(const std::string& path) override;
    // Records the release.
    void Release(const std::string& path) override { _released.push_back(path); }

    // Adds or replaces a resource.
    void Add(const std::string& path, std::vector<std::uint8_t> bytes) {
        _files[path] = std::move(bytes);
    }
    // Number of Load calls for `path` (missing ones included).
    int LoadCount(const std::string& path) const;
    // The released paths, in order.
    const std::vector<std::string>& Released() const { return _released; }

  private:
    std::map<std::string, std::vector<std::uint8_t>> _files;
    std::map<std::string, int> _loads;
    std::vector<std::string> _released;
};

}  // namespace nt
