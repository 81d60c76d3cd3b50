#include "platform/sdl/PictureLoader.h"

#include <algorithm>
#include <filesystem>

#include "platform/sdl/Png.h"

namespace nt {

PictureLoader::PictureLoader(IResources& resources, WorkerPool& workers,
                             const std::vector<std::string>& prefetch)
    : _resources(resources), _workers(workers) {
    Prefetch(prefetch);
}

PictureLoader::~PictureLoader() {
    for (auto& [path, pending] : _pending)
        pending.wait();
}

PictureLoader::Result PictureLoader::Decode(const std::string& path) {
    Result result;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _resources.Load(path);
    } catch (const ResourceNotFound&) {
        result.missing = true;
        return result;
    }
    if (!DecodePng(bytes, result.image, result.error) && result.error.empty())
        result.error = "cannot decode";
    return result;
}

void PictureLoader::Prefetch(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (_pending.contains(path))
            continue;
        _pending.emplace(path, _workers.Submit([this, path] { return Decode(path); }));
    }
}

PictureLoader::Result PictureLoader::Take(const std::string& path) {
    const auto found = _pending.find(path);
    if (found == _pending.end())
        return Decode(path);
    Result result = found->second.get();
    _pending.erase(found);
    return result;
}

std::vector<std::string> PicturesIn(const std::string& root, const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(root) / folder, error)) {
        if (entry.path().extension() == ".png" && entry.is_regular_file(error))
            paths.push_back(folder + "/" + entry.path().filename().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace nt
