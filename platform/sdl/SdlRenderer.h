#pragma once
// Drawing with SDL_Renderer: pictures from the resources, text, and screenshots.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"

struct SDL_Texture;

namespace nt {

// IRenderer over the window's SDL_Renderer. World coordinates (origin lower left, y up) are
// converted to drawable pixels here, so text and pictures stay sharp on dense displays.
class SdlRenderer : public IRenderer {
  public:
    // Pictures and the font come from `resources`.
    SdlRenderer(SdlWindow& window, IResources& resources, ILog& log);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The window's logical size.
    Vector2 CanvasSize() const override;
    // Each path is loaded once.
    TextureId LoadTexture(const std::string& resourcePath) override;
    // (0, 0) also for unknown ids.
    Vector2 TextureSize(TextureId texture) const override;
    void BeginFrame(Color clear) override;
    void Draw(const SpriteDraw& sprite) override;
    void DrawText(const TextDraw& text) override;
    // Saves a requested screenshot from the finished frame, then presents it.
    void EndFrame() override;

    // The next finished frame is saved as a PNG at `path`.
    void RequestScreenshot(const std::string& path);
    bool ScreenshotPending() const { return !_screenshotPath.empty(); }
    int FailedScreenshots() const { return _failedScreenshots; }
    std::uint64_t FramesPresented() const { return _framesPresented; }
    // The pixels drawn so far in the current frame: call between BeginFrame and EndFrame.
    RgbaImage ReadFrame() const;

  private:
    struct Picture {
        SDL_Texture* texture = nullptr;  // none for a placeholder
        Vector2 size;
    };

    SDL_Texture* Decode(const std::string& resourcePath, Vector2& size);
    void Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize, float rotationDegrees,
              Color tint);

    SdlWindow& _window;
    IResources& _resources;
    ILog& _log;
    TextCache _text;
    SDL_Texture* _white = nullptr;   // 1 x 1, tinted for plain rectangles and placeholders
    std::vector<Picture> _pictures;  // TextureId n is _pictures[n - 1]
    std::unordered_map<std::string, TextureId> _byPath;
    std::string _screenshotPath;
    int _failedScreenshots = 0;
    std::uint64_t _framesPresented = 0;
};

}  // namespace nt
