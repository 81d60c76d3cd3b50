#include "platform/null/NullRenderer.h"

namespace nt {

TextureId NullRenderer::LoadTexture(const std::string& resourcePath) {
    const auto found = ids_.find(resourcePath);
    if (found != ids_.end())
        return found->second;
    const auto id = static_cast<TextureId>(ids_.size() + 1);
    ids_.emplace(resourcePath, id);
    return id;
}

Vector2 NullRenderer::TextureSize(TextureId texture) const {
    for (const auto& [path, id] : ids_) {
        if (id != texture)
            continue;
        const auto size = sizes_.find(path);
        return size == sizes_.end() ? Vector2{} : size->second;
    }
    return {};
}

TextureId NullRenderer::TextureOf(const std::string& path) const {
    const auto found = ids_.find(path);
    return found == ids_.end() ? 0 : found->second;
}

void NullRenderer::BeginFrame(Color clear) {
    current_.clear();
    lastClear_ = clear;
}

void NullRenderer::EndFrame() {
    last_ = current_;
    ++frames_;
}

std::vector<SpriteDraw> NullRenderer::LastSprites() const {
    std::vector<SpriteDraw> sprites;
    for (const auto& command : last_) {
        if (const auto* sprite = std::get_if<SpriteDraw>(&command))
            sprites.push_back(*sprite);
    }
    return sprites;
}

std::vector<TextDraw> NullRenderer::LastTexts() const {
    std::vector<TextDraw> texts;
    for (const auto& command : last_) {
        if (const auto* text = std::get_if<TextDraw>(&command))
            texts.push_back(*text);
    }
    return texts;
}

}  // namespace nt
