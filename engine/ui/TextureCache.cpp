#include "engine/ui/TextureCache.h"

#include "engine/platform/Renderer.h"

namespace nt {

Sprite TextureCache::Load(const std::string& path) {
    if (const auto found = loaded_.find(path); found != loaded_.end())
        return found->second;
    const TextureId texture = renderer_.LoadTexture(path);
    const Sprite sprite{texture, renderer_.TextureSize(texture)};
    loaded_.emplace(path, sprite);
    return sprite;
}

}  // namespace nt
