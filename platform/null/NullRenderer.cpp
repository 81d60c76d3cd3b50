/*
 * Records a frame instead of drawing it: BeginFrame empties the current list, draws append to it,
 * and EndFrame copies it to the list the queries read. Draws of an unfinished frame are therefore
 * not visible yet.
 */
#include "platform/null/NullRenderer.h"

namespace nt {

TextureId NullRenderer::LoadTexture(const std::string& resourcePath) {
    const auto found = _ids.find(resourcePath);
    if (found != _ids.end())
        return found->second;
    // Nothing is erased from the map, so its size + 1 is an unused id, and 0 stays free to mean
    // not loaded in TextureOf.
    const auto id = static_cast<TextureId>(_ids.size() + 1);
    _ids.emplace(resourcePath, id);
    return id;
}

Vector2 NullRenderer::TextureSize(TextureId texture) const {
    for (const auto& [path, id] : _ids) {
        if (id != texture)
            continue;
        // Sizes are kept by path, so they may be set before or after the load.
        const auto size = _sizes.find(path);
        return size == _sizes.end() ? Vector2{} : size->second;
    }
    return {};
}

TextureId NullRenderer::TextureOf(const std::string& path) const {
    const auto found = _ids.find(path);
    return found == _ids.end() ? 0 : found->second;
}

void NullRenderer::BeginFrame(Color clear) {
    _current.clear();
    _lastClear = clear;
}

void NullRenderer::EndFrame() {
    _last = _current;
    ++_frames;
}

std::vector<SpriteDraw> NullRenderer::LastSprites() const {
    std::vector<SpriteDraw> sprites;
    for (const auto& command : _last) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&command))
            sprites.push_back(*sprite);
    }
    return sprites;
}

std::vector<TextDraw> NullRenderer::LastTexts() const {
    std::vector<TextDraw> texts;
    for (const auto& command : _last) {
        if (const auto* text = std::get_if<TextDraw>(&command))
            texts.push_back(*text);
    }
    return texts;
}

}  // namespace nt
