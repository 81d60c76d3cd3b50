// Desktop and browser: the code of SdlRenderer.h.
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace nt {

namespace {

bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, IResources& resources, ILog& log,
                         PictureLoader* pictures, WorkerPool* workers)
    : _window(window),
      _ownWorkers(workers == nullptr ? std::make_unique<WorkerPool>(WorkerPool::SpareCores(4))
                                     : nullptr),
      _workers(workers != nullptr ? *workers : *_ownWorkers),
      _ownPictures(pictures == nullptr ? std::make_unique<PictureLoader>(resources, _workers)
                                       : nullptr),
      _loader(pictures != nullptr ? *pictures : *_ownPictures),
      _software(DrawsInSoftware(window.Renderer())),
      _text(window.Renderer(), resources, log),
      // In software a picture is decoded when a copy of it is prepared, on a worker.
      _pictures(window.Renderer(), _loader, log, !_software, LaterPictureSizes(resources, log)),
      _copies(window.Renderer(), _pictures, _workers),
      _batch(window, log),
      _screenshots(window.Renderer(), log) {}

Vector2 SdlRenderer::CanvasSize() const {
    return _window.Transform().windowSize;
}

TextureId SdlRenderer::LoadTexture(const std::string& resourcePath) {
    return _pictures.Load(resourcePath);
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
    const PictureTextures::Picture* picture = _pictures.Find(texture);
    return picture != nullptr ? picture->size : Vector2{};
}

void SdlRenderer::BeginFrame(Color clear) {
    _batch.Begin(clear);
    _budget.BeginFrame();
    // The size is reread every frame: some systems resize without telling us first.
    _window.RefreshSize();
    _copies.BeginFrame(_window.Transform().pixelSize);
}

void SdlRenderer::Draw(const SpriteDraw& sprite) {
    const CanvasTransform& transform = _window.Transform();
    const Vector2 pixelSize = transform.WorldSizeToPixels(sprite.size);
    _batch.AddPicture(
        sprite, pixelSize,
        _software ? _copies.Prepare(transform, sprite, pixelSize) : PreparedCopies::Use{});
}

void SdlRenderer::DrawText(const TextDraw& text) {
    const float scale = _window.Transform().PixelScale().y;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.pixelHeight * scale)), 1, 1024);
    const TextTexture line = _text.Get(text.text, pixelSize, &_budget);
    if (line.texture == nullptr)
        return;
    _batch.AddText(line.texture, text.center,
                   {static_cast<float>(line.width), static_cast<float>(line.height)}, text.color);
}

void SdlRenderer::Flush() {
    _batch.Placed(_copies.PlaceNew());
    // Without a limit the pictures are made as they are drawn, after the clear.
    if (_budget.Limited())
        _batch.Upload(_pictures, _budget);
    if (_budget.Deferred()) {
        // Only the work that fits is done; the frame is not drawn, so the one shown stays
        // until a frame has everything it needs (drawing half a card would show a frame more
        // and, where the page composites in software, pay the canvas's copy once more).
        _copies.Finish();
        _batch.Drop();
        return;
    }
    // The scaling runs on the workers while SDL clears the frame.
    _batch.Clear();
    if (_copies.Finish())
        _batch.DropCopiesOfDamaged(_pictures);
    _batch.Draw(_pictures, _copies);
}

RgbaImage SdlRenderer::ReadFrame() {
    Flush();
    return _screenshots.Read();
}

void SdlRenderer::EndFrame() {
    Flush();
    if (!_budget.Deferred()) {
        _screenshots.SaveRequested();
        SDL_RenderPresent(_window.Renderer());
        ++_framesPresented;
    }
    _text.EndFrame();
    _copies.EndFrame();
}

}  // namespace nt
