#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

namespace nt {

namespace {

constexpr const char* FontPath = "fonts/DejaVuSans.ttf";
// Enough for every label of the game many times over; beyond it, stale lines go.
constexpr std::size_t CacheLimit = 256;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, IResources& resources, ILog& log)
    : _renderer(renderer), _log(log) {
    try {
        _fontBytes = resources.Load(FontPath);
        // SDL_ttf would only fail quietly later, leaving the level number undrawn.
        if (_fontBytes.empty())
            _log.Error(std::string("font damaged, text will not be drawn: ") + FontPath +
                       " (the file is empty)");
    } catch (const ResourceNotFound& missing) {
        _log.Error(std::string("font missing, text will not be drawn: ") + missing.what());
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture.texture != nullptr)
            SDL_DestroyTexture(entry.texture.texture);
    }
    for (auto& [size, font] : _fonts) {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
}

TTF_Font* TextCache::FontOfSize(int pixelSize) {
    const auto found = _fonts.find(pixelSize);
    if (found != _fonts.end())
        return found->second;
    TTF_Font* font = nullptr;
    if (!_fontBytes.empty() && TTF_WasInit()) {
        SDL_RWops* rw = SDL_RWFromConstMem(_fontBytes.data(), static_cast<int>(_fontBytes.size()));
        font = TTF_OpenFontRW(rw, 1, pixelSize);
        if (font == nullptr)
            _log.Error(std::string("font damaged, text will not be drawn: ") + FontPath + " (" +
                       TTF_GetError() + ")");
    }
    // A failure is remembered too, so a broken font is reported once, not every frame.
    _fonts.emplace(pixelSize, font);
    return font;
}

TextTexture TextCache::Render(std::string_view text, int pixelSize) {
    TTF_Font* font = FontOfSize(pixelSize);
    if (font == nullptr)
        return {};
    const std::string line(text);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        _log.Error("cannot draw the text \"" + line + "\": " + TTF_GetError());
        return {};
    }
    TextTexture result;
    result.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    result.width = surface->w;
    result.height = surface->h;
    SDL_FreeSurface(surface);
    if (result.texture != nullptr)
        SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    return result;
}

TextTexture TextCache::Get(std::string_view text, int pixelSize) {
    if (text.empty())
        return {};
    const auto found = _entries.find(KeyView{pixelSize, text});
    if (found != _entries.end()) {
        found->second.lastFrame = _frame;
        return found->second.texture;
    }
    // A line that failed to render is cached as empty so it is not retried every frame.
    Entry entry{Render(text, pixelSize), _frame};
    _entries.emplace(Key{pixelSize, std::string(text)}, entry);
    return entry.texture;
}

void TextCache::EndFrame() {
    if (_entries.size() > CacheLimit) {
        std::erase_if(_entries, [this](const auto& item) {
            if (item.second.lastFrame == _frame)
                return false;
            if (item.second.texture.texture != nullptr)
                SDL_DestroyTexture(item.second.texture.texture);
            return true;
        });
    }
    ++_frame;
}

}  // namespace nt
