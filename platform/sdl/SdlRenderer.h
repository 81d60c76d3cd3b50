// Desktop and browser: drawing with SDL_Renderer: pictures from the resources, text, and
// screenshots.

#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "engine/platform/Renderer.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/WorkerPool.h"

struct SDL_Texture;

namespace nt {

// IRenderer over the window's SDL_Renderer. World coordinates (origin lower left, y up) are
// converted to drawable pixels here, so text and pictures stay sharp on dense displays.
//
// A frame's draws are gathered and carried out at its end. When SDL draws in software, a
// picture that is not turning (or turned by quarter turns) and is drawn again at the same
// size and tint, or any picture of the first frame at a size, is scaled and tinted once on the
// worker threads into an atlas page and then copied one to one, which costs a quarter of SDL's
// scaled, tinted copy and looks better (SDL samples the nearest pixel). The copies a frame
// needs are placed together at its end, on pages just large enough, and scaled while the frame
// is cleared. The rest is drawn by SDL.
class SdlRenderer : public IRenderer {
  public:
    // Pictures and the font come from `resources`; pictures through `pictures` (decoded ahead
    // on its workers) and scaled on `workers` when given, else by a loader and workers of
    // the renderer's own.
    SdlRenderer(SdlWindow& window, IResources& resources, ILog& log,
                PictureLoader* pictures = nullptr, WorkerPool* workers = nullptr);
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
    RgbaImage ReadFrame();

  private:
    // A picture's decoded pixels are not kept: the software renderer decodes it again on a
    // worker whenever it prepares another copy (most are prepared once, on the first frame).
    struct Picture {
        std::string path;       // empty for a placeholder
        bool taken = false;     // from the loader, which decoded it ahead or holds its file
        bool damaged = false;   // drawn as a plain rectangle
        bool prepared = false;  // a copy of it has been prepared
        SDL_Texture* texture = nullptr;  // the picture as it is, uploaded when first drawn so
        Vector2 size;                    // (0, 0) for a placeholder
    };
    class Decoding;
    // A rectangle of pixels on an atlas page.
    struct Spot {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };
    // One draw of the frame, carried out at its end: a picture, a text line or a rectangle.
    struct Queued {
        TextureId picture = 0;
        SDL_Texture* text = nullptr;
        Vector2 center;
        Vector2 pixelSize;
        float rotationDegrees = 0.0f;
        Color tint;
        int page = -1;  // the prepared copy to draw instead, when there is one: its page,
        Spot spot{};    // where on the page,
        int left = 0;   // and the pixels it covers
        int top = 0;
        int placing = -1;  // or the copy still to be placed at the frame's end
    };
    // A picture prepared at one pixel size, tint and quarter turn.
    struct ScaledKey {
        TextureId picture;
        int width;
        int height;
        std::uint32_t tint;
        int turns;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        std::size_t operator()(const ScaledKey& key) const;
    };
    struct Scaled {
        int page = -1;  // -1 until placed
        Spot spot{};
        std::uint64_t lastFrame = 0;
    };
    // A texture that prepared copies share, locked while the workers write into it.
    struct Page {
        SDL_Texture* texture = nullptr;
        void* pixels = nullptr;  // while locked
        int pitch = 0;
    };

    // The decoded pixels, waiting for them if need be; none for a placeholder, or for a picture
    // that turns out damaged (logged, and drawn as a plain rectangle from then on).
    std::optional<RgbaImage> Decoded(Picture& picture);
    void Damaged(Picture& picture, const PictureLoader::Result& failed);
    SDL_Texture* Upload(Picture& picture);
    // Queues `job` on a worker once `picture` is decoded, on a worker too.
    void Scale(TextureId picture, std::function<void(const RgbaImage&)> job);
    // The key of a draw that may be prepared, and where it goes; false for one that SDL draws
    // itself.
    bool ScaledKeyOf(Queued& draw, ScaledKey& key) const;
    // Finds or starts the prepared copy of `draw`.
    void Prepare(Queued& draw);
    // A locked page of `width` x `height`, or -1.
    int NewPage(int width, int height);
    // Places the copies the frame's draws started, on pages made to hold just them, and starts
    // their scaling.
    void PlaceNew();
    void DropPrepared();
    void Flush();
    void Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize, float rotationDegrees,
              Color tint);

    SdlWindow& _window;
    ILog& _log;
    std::unique_ptr<WorkerPool> _ownWorkers;
    WorkerPool& _workers;
    std::unique_ptr<PictureLoader> _ownPictures;
    PictureLoader& _loader;
    TextCache _text;
    bool _software = false;
    SDL_Texture* _white = nullptr;   // 1 x 1, tinted for plain rectangles and placeholders
    std::vector<Picture> _pictures;  // TextureId n is _pictures[n - 1]
    std::unordered_map<std::string, TextureId> _byPath;
    std::vector<Queued> _queued;
    Color _clear;
    bool _clearPending = false;
    std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> _scaled;
    std::vector<Page> _pages;
    std::vector<ScaledKey> _placing;                    // the copies to place at the frame's end
    int _pageArea = 0;                                  // pixels of all pages
    std::vector<std::future<void>> _scaling;            // the jobs of this frame
    std::vector<std::shared_ptr<Decoding>> _decodings;  // their pictures,
    std::unordered_map<TextureId, std::shared_ptr<Decoding>> _decoding;  // the last of each
    bool _newSize = false;  // the first frame at this drawable size
    std::unordered_set<ScaledKey, ScaledKeyHash> _unprepared;      // drawn by SDL this frame
    std::unordered_set<ScaledKey, ScaledKeyHash> _lastUnprepared;  // and the frame before
    Vector2 _scaledFor;  // the drawable size the prepared copies were made for
    int _deadArea = 0;   // pixels of the pages held by copies let go
    std::uint64_t _frame = 1;
    std::string _screenshotPath;
    int _failedScreenshots = 0;
    std::uint64_t _framesPresented = 0;
};

}  // namespace nt
