#pragma once
// Resources of a run that packages none.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Resources.h"

namespace nt {

// Every path is missing, as for a game installed without its resources: tests that need real
// resources read the generated folder through FolderResources instead.
class NullResources : public IResources {
  public:
    std::vector<std::uint8_t> Load(const std::string& path) override {
        throw ResourceNotFound(path);
    }
};

}  // namespace nt
