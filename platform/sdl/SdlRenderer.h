// Desktop and browser: drawing with SDL_Renderer: pictures from the resources, text, and
// screenshots.

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/DrawBatch.h"
#include "platform/sdl/FrameBudget.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/PictureTextures.h"
#include "platform/sdl/PreparedCopies.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorkerPool.h"

namespace nt {

// IRenderer over the window's SDL_Renderer. World coordinates (origin lower left, y up) are
// converted to drawable pixels here, so text and pictures stay sharp on dense displays.
//
// A frame's draws are gathered (DrawBatch) and carried out at its end. When SDL draws in
// software, a picture that is not turning (or turned by quarter turns) and is drawn again at the
// same size and tint, or any picture of the first frame at a size, is scaled and tinted once on
// the worker threads into an atlas page and then copied one to one (PreparedCopies), which costs
// a quarter of SDL's scaled, tinted copy and looks better (SDL samples the nearest pixel). The
// copies a frame needs are placed together at its end, on pages just large enough, and scaled
// while the frame is cleared. The rest is drawn by SDL: pictures from their textures
// (PictureTextures), text from TextCache's.
class SdlRenderer : public IRenderer {
  public:
    // Pictures and the font come from `resources`; pictures through `pictures` (decoded ahead
    // on its workers) and scaled on `workers` when given, else by a loader and workers of
    // the renderer's own.
    SdlRenderer(SdlWindow& window, IResources& resources, ILog& log,
                PictureLoader* pictures = nullptr, WorkerPool* workers = nullptr);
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
    void RequestScreenshot(const std::string& path) { _screenshots.Request(path); }
    bool ScreenshotPending() const { return _screenshots.Pending(); }
    int FailedScreenshots() const { return _screenshots.Failed(); }
    std::uint64_t FramesPresented() const { return _framesPresented; }
    // From now on a frame spends at most about `seconds` on lines of text and pictures drawn
    // for the first time (always one of them); a frame that could not make all of them is
    // not drawn (the last one drawn stays on the screen), and the next makes more.
    void LimitFirstDraws(double seconds) { _budget.Limit(seconds); }
    // The last frame was not drawn for want of time: another frame should follow.
    bool LeftOutFirstDraws() const { return _budget.Deferred(); }
    // The awaited pictures' files are there (or will never come).
    void LaterPicturesArrived() { _pictures.LaterArrived(); }
    // The pixels drawn so far in the current frame: call between BeginFrame and EndFrame.
    RgbaImage ReadFrame();

  private:
    // Carries out the draws gathered so far.
    void Flush();

    SdlWindow& _window;
    std::unique_ptr<WorkerPool> _ownWorkers;
    WorkerPool& _workers;
    std::unique_ptr<PictureLoader> _ownPictures;
    PictureLoader& _loader;
    bool _software;
    FrameBudget _budget;
    TextCache _text;
    PictureTextures _pictures;
    PreparedCopies _copies;
    DrawBatch _batch;
    Screenshots _screenshots;
    std::uint64_t _framesPresented = 0;
};

}  // namespace nt
