/*
 * Serves files from a map in memory and counts the requests for each path.
 */
#include "platform/null/NullResources.h"

namespace nt {

std::vector<std::uint8_t> NullResources::Load(const std::string& path) {
    // Counted before the lookup, so a load that throws counts too.
    ++_loads[path];
    const auto found = _files.find(path);
    if (found == _files.end())
        throw ResourceNotFound(path);
    return found->second;
}

int NullResources::LoadCount(const std::string& path) const {
    const auto found = _loads.find(path);
    return found == _loads.end() ? 0 : found->second;
}

}  // namespace nt
