#pragma once
// Loads pictures once per path.

#include <map>
#include <string>

#include "engine/ui/Sprite.h"

namespace nt {

class IRenderer;

// Sprites by resource path; each path is loaded from the renderer once.
class TextureCache {
  public:
    explicit TextureCache(IRenderer& renderer) : _renderer(renderer) {}
    // `path` as "art/tile_turn.png"; a missing picture gives the renderer's placeholder, which
    // still draws.
    Sprite Load(const std::string& path);

  private:
    IRenderer& _renderer;
    std::map<std::string, Sprite> _loaded;
};

}  // namespace nt
