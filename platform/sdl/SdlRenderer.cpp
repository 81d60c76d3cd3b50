#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace nt {

namespace {

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, IResources& resources, ILog& log)
    : _window(window), _resources(resources), _log(log), _text(window.Renderer(), resources, log) {
    SDL_Renderer* renderer = _window.Renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    _white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (_white != nullptr) {
        const Uint32 opaqueWhite = 0xffffffffu;
        SDL_UpdateTexture(_white, nullptr, &opaqueWhite, 4);
        SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
    } else {
        _log.Error(std::string("cannot create the blank texture: ") + SDL_GetError());
    }
}

SdlRenderer::~SdlRenderer() {
    for (const Picture& picture : _pictures) {
        if (picture.texture != nullptr)
            SDL_DestroyTexture(picture.texture);
    }
    if (_white != nullptr)
        SDL_DestroyTexture(_white);
}

Vector2 SdlRenderer::CanvasSize() const {
    return _window.Transform().windowSize;
}

SDL_Texture* SdlRenderer::Decode(const std::string& resourcePath, Vector2& size) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = _resources.Load(resourcePath);
    } catch (const ResourceNotFound&) {
        _log.Error("picture missing, drawing a placeholder: " + resourcePath);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        _log.Error("picture damaged, drawing a placeholder: " + resourcePath + " (" +
                   IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_window.Renderer(), surface);
    size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        _log.Error("cannot upload picture, drawing a placeholder: " + resourcePath + " (" +
                   SDL_GetError() + ")");
        size = {};
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TextureId SdlRenderer::LoadTexture(const std::string& resourcePath) {
    const auto found = _byPath.find(resourcePath);
    if (found != _byPath.end())
        return found->second;
    Picture picture;
    picture.texture = Decode(resourcePath, picture.size);
    _pictures.push_back(picture);
    const auto id = static_cast<TextureId>(_pictures.size());
    _byPath.emplace(resourcePath, id);
    return id;
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
    if (texture == 0 || texture > _pictures.size())
        return {};
    return _pictures[texture - 1].size;
}

void SdlRenderer::BeginFrame(Color clear) {
    // The size is reread every frame: some systems resize without telling us first.
    _window.RefreshSize();
    SDL_Renderer* renderer = _window.Renderer();
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
    SDL_RenderClear(renderer);
}

void SdlRenderer::Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize,
                       float rotationDegrees, Color tint) {
    if (texture == nullptr)
        return;
    const Vector2 pixelCenter = _window.Transform().WorldToPixel(center);
    const SDL_FRect destination{pixelCenter.x - pixelSize.x * 0.5f,
                                pixelCenter.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the other way round on screen.
    SDL_RenderCopyExF(_window.Renderer(), texture, nullptr, &destination,
                      -static_cast<double>(rotationDegrees), nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::Draw(const SpriteDraw& sprite) {
    SDL_Texture* texture = _white;
    if (sprite.texture != 0 && sprite.texture <= _pictures.size() &&
        _pictures[sprite.texture - 1].texture != nullptr) {
        texture = _pictures[sprite.texture - 1].texture;
    }
    Copy(texture, sprite.center, _window.Transform().WorldSizeToPixels(sprite.size),
         sprite.rotationDegrees, sprite.tint);
}

void SdlRenderer::DrawText(const TextDraw& text) {
    const float scale = _window.Transform().PixelScale().y;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.pixelHeight * scale)), 1, 1024);
    const TextTexture line = _text.Get(text.text, pixelSize);
    Copy(line.texture, text.center,
         {static_cast<float>(line.width), static_cast<float>(line.height)}, 0.0f, text.color);
}

RgbaImage SdlRenderer::ReadFrame() const {
    RgbaImage image;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_window.Renderer(), &w, &h) != 0 || w <= 0 || h <= 0) {
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(_window.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             image.pixels.data(), w * 4) != 0) {
        return RgbaImage{};
    }
    return image;
}

void SdlRenderer::RequestScreenshot(const std::string& path) {
    _screenshotPath = path;
}

void SdlRenderer::EndFrame() {
    if (!_screenshotPath.empty()) {
        // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
        std::string error;
        if (SavePng(ReadFrame(), _screenshotPath, error)) {
            _log.Info("screenshot saved: " + _screenshotPath);
        } else {
            ++_failedScreenshots;
            _log.Error("cannot save the screenshot " + _screenshotPath + ": " + error);
        }
        _screenshotPath.clear();
    }
    SDL_RenderPresent(_window.Renderer());
    _text.EndFrame();
    ++_framesPresented;
}

}  // namespace nt
