#include "platform/null/NullResources.h"

namespace nt {

std::vector<std::uint8_t> NullResources::Load(const std::string& path) {
    ++loads_[path];
    const auto found = files_.find(path);
    if (found == files_.end())
        throw ResourceNotFound(path);
    return found->second;
}

int NullResources::LoadCount(const std::string& path) const {
    const auto found = loads_.find(path);
    return found == loads_.end() ? 0 : found->second;
}

}  // namespace nt
