#pragma once
// A renderer that records what would be drawn.

#include <cstddef>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform/Renderer.h"

namespace nt {

// Keeps the draw list of the last frame and counts frames. Textures get ids in load order;
// their sizes come from SetTextureSize, (0, 0) otherwise, like the real placeholder.
class NullRenderer : public IRenderer {
  public:
    using Command = std::variant<SpriteDraw, TextDraw>;

    // 800 × 600 unless set.
    Vector2 CanvasSize() const override { return _canvas; }
    // Each new path gets the next id (1, 2, ...); the same path gets the same id.
    TextureId LoadTexture(const std::string& resourcePath) override;
    Vector2 TextureSize(TextureId texture) const override;
    void BeginFrame(Color clear) override;
    void Draw(const SpriteDraw& sprite) override { _current.push_back(sprite); }
    void DrawText(const TextDraw& text) override { _current.push_back(text); }
    // The frame becomes LastFrame().
    void EndFrame() override;

    // Post an AppEvent::Resized after it, as the real platform would.
    void SetCanvasSize(Vector2 size) { _canvas = size; }
    void SetTextureSize(const std::string& path, Vector2 size) { _sizes[path] = size; }
    // The draws of the last finished frame, in order, all or of one kind.
    const std::vector<Command>& LastFrame() const { return _last; }
    std::vector<SpriteDraw> LastSprites() const;
    std::vector<TextDraw> LastTexts() const;
    Color LastClear() const { return _lastClear; }
    // Finished frames.
    std::size_t FramesDrawn() const { return _frames; }
    // 0 for a path never loaded.
    TextureId TextureOf(const std::string& path) const;

  private:
    Vector2 _canvas{800.0f, 600.0f};
    std::map<std::string, TextureId> _ids;
    std::map<std::string, Vector2> _sizes;
    std::vector<Command> _current;
    std::vector<Command> _last;
    Color _lastClear;
    std::size_t _frames = 0;
};

}  // namespace nt
