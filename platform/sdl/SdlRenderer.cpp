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
    : window_(window), resources_(resources), log_(log), text_(window.Renderer(), resources, log) {
    SDL_Renderer* renderer = window_.Renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    white_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_ != nullptr) {
        const Uint32 opaqueWhite = 0xffffffffu;
        SDL_UpdateTexture(white_, nullptr, &opaqueWhite, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    } else {
        log_.Error(std::string("cannot create the blank texture: ") + SDL_GetError());
    }
}

SdlRenderer::~SdlRenderer() {
    for (const Picture& picture : pictures_) {
        if (picture.texture != nullptr)
            SDL_DestroyTexture(picture.texture);
    }
    if (white_ != nullptr)
        SDL_DestroyTexture(white_);
}

Vector2 SdlRenderer::CanvasSize() const {
    return window_.Transform().windowSize;
}

SDL_Texture* SdlRenderer::Decode(const std::string& resourcePath, Vector2& size) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = resources_.Load(resourcePath);
    } catch (const ResourceNotFound&) {
        log_.Error("picture missing, drawing a placeholder: " + resourcePath);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw != nullptr ? IMG_Load_RW(rw, 1) : nullptr;
    if (surface == nullptr) {
        log_.Error("picture damaged, drawing a placeholder: " + resourcePath + " (" +
                   IMG_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(window_.Renderer(), surface);
    size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        log_.Error("cannot upload picture, drawing a placeholder: " + resourcePath + " (" +
                   SDL_GetError() + ")");
        size = {};
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TextureId SdlRenderer::LoadTexture(const std::string& resourcePath) {
    const auto found = byPath_.find(resourcePath);
    if (found != byPath_.end())
        return found->second;
    Picture picture;
    picture.texture = Decode(resourcePath, picture.size);
    pictures_.push_back(picture);
    const auto id = static_cast<TextureId>(pictures_.size());
    byPath_.emplace(resourcePath, id);
    return id;
}

Vector2 SdlRenderer::TextureSize(TextureId texture) const {
    if (texture == 0 || texture > pictures_.size())
        return {};
    return pictures_[texture - 1].size;
}

void SdlRenderer::BeginFrame(Color clear) {
    // The size is reread every frame: some systems resize without telling us first.
    window_.RefreshSize();
    SDL_Renderer* renderer = window_.Renderer();
    SDL_SetRenderDrawColor(renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
    SDL_RenderClear(renderer);
}

void SdlRenderer::Copy(SDL_Texture* texture, Vector2 center, Vector2 pixelSize,
                       float rotationDegrees, Color tint) {
    if (texture == nullptr)
        return;
    const Vector2 pixelCenter = window_.Transform().WorldToPixel(center);
    const SDL_FRect destination{pixelCenter.x - pixelSize.x * 0.5f,
                                pixelCenter.y - pixelSize.y * 0.5f, pixelSize.x, pixelSize.y};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    // The engine turns counter-clockwise with y up; SDL turns clockwise with y down, which
    // looks the other way round on screen.
    SDL_RenderCopyExF(window_.Renderer(), texture, nullptr, &destination,
                      -static_cast<double>(rotationDegrees), nullptr, SDL_FLIP_NONE);
}

void SdlRenderer::Draw(const SpriteDraw& sprite) {
    SDL_Texture* texture = white_;
    if (sprite.texture != 0 && sprite.texture <= pictures_.size() &&
        pictures_[sprite.texture - 1].texture != nullptr) {
        texture = pictures_[sprite.texture - 1].texture;
    }
    Copy(texture, sprite.center, window_.Transform().WorldSizeToPixels(sprite.size),
         sprite.rotationDegrees, sprite.tint);
}

void SdlRenderer::DrawText(const TextDraw& text) {
    const float scale = window_.Transform().PixelScale().y;
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(text.pixelHeight * scale)), 1, 1024);
    const TextTexture line = text_.Get(text.text, pixelSize);
    Copy(line.texture, text.center,
         {static_cast<float>(line.width), static_cast<float>(line.height)}, 0.0f, text.color);
}

RgbaImage SdlRenderer::ReadFrame() const {
    RgbaImage image;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(window_.Renderer(), &w, &h) != 0 || w <= 0 || h <= 0) {
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_RenderReadPixels(window_.Renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                             image.pixels.data(), w * 4) != 0) {
        return RgbaImage{};
    }
    return image;
}

void SdlRenderer::RequestScreenshot(const std::string& path) {
    screenshotPath_ = path;
}

void SdlRenderer::EndFrame() {
    if (!screenshotPath_.empty()) {
        // Read back before presenting: after SDL_RenderPresent the back buffer is undefined.
        std::string error;
        if (SavePng(ReadFrame(), screenshotPath_, error)) {
            log_.Info("screenshot saved: " + screenshotPath_);
        } else {
            ++failedScreenshots_;
            log_.Error("cannot save the screenshot " + screenshotPath_ + ": " + error);
        }
        screenshotPath_.clear();
    }
    SDL_RenderPresent(window_.Renderer());
    text_.EndFrame();
    ++framesPresented_;
}

}  // namespace nt
