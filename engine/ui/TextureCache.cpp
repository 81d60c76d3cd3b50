/*
 * Answers a repeated path from a map; a placeholder is kept too, so a missing picture is not asked
 * for again.
 */
#include "engine/ui/TextureCache.h"

#include "engine/platform/Renderer.h"

namespace nt {

Sprite TextureCache::Load(const std::string& path) {
    if (const auto found = _loaded.find(path); found != _loaded.end())
        return found->second;
    const TextureId texture = _renderer.LoadTexture(path);
    const Sprite sprite{texture, _renderer.TextureSize(texture)};
    _loaded.emplace(path, sprite);
    return sprite;
}

}  // namespace nt
