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
    // One recorded draw.
    using Command = std::variant<SpriteDraw, TextDraw>;

    // The canvas size; 800 × 600 unless set.
    Vector2 CanvasSize() const override { return _canvas; }
    // Gives each new path the next id (1, 2, ...); the same path gives the same id.
    TextureId LoadTexture(const std::string& resourcePath) override;
    // The size set for the texture's path, or (0, 0).
    Vector2 TextureSize(TextureId texture) const override;
    // Starts recording a frame.
    void BeginFrame(Color clear) override;
    // Records a picture.
    void Draw(const SpriteDraw& sprite) override { _current.push_back(sprite); }
    // Records a text.
    void DrawText(const TextDraw& text) override { _current.push_back(text); }
    // Finishes the frame: it becomes LastFrame().
    void EndFrame() override;

    // Changes the canvas size (post an AppEvent::Resized as the real platform would).
    void SetCanvasSize(Vector2 size) { _canvas = size; }
    // Sets the pixel size reported for a texture path.
    void SetTextureSize(const std::string& path, Vector2 size) { _sizes[path] = size; }
    // The draws of the last finished frame, in order.
    const std::vector<Command>& LastFrame() const { return _last; }
    // Only the pictures of the last frame.
    std::vector<SpriteDraw> LastSprites() const;
    // Only the texts of the last frame.
    std::vector<TextDraw> LastTexts() const;
    // The clear colour of the last frame.
    Color LastClear() const { return _lastClear; }
    // Number of finished frames.
    std::size_t FramesDrawn() const { return _frames; }
    // The id a path was given, or 0 when it was never loaded.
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
