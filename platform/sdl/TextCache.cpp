// Desktop and browser: the code of TextCache.h.
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>
#include <string>

#include "base/Utf8.h"

namespace nt {

namespace {

// Turns a line of text into a white SDL texture with the letters in its alpha, and keeps it by
// pixel size and text. Get looks a line up and, when it is new and the budget allows, has Render
// draw it with the FreeType face that FontOfSize keeps for that size. A hit stamps the entry with
// the current frame, and EndFrame uses the stamps to choose what to drop. The cache owns the
// textures it hands out, so callers must not destroy them or keep them past the frame.
constexpr const char* FontPath = "fonts/DejaVuSans.ttf";
// Enough for every label of the game many times over; beyond it, stale lines go.
constexpr std::size_t CacheLimit = 256;
constexpr char32_t Replacement = 0xFFFD;

std::string FreeTypeError(FT_Error error) {
    return "FreeType error " + std::to_string(error);
}

// The code points of UTF-8 `text`; each byte that starts no character stands for one
// replacement character.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Utf8Character> character = FirstUtf8Character(text.substr(i));
        points.push_back(character ? character->code : Replacement);
        i += character ? character->length : 1;
    }
    return points;
}

// One glyph's coverage, placed on the line: `left` from the line's origin, `top` rows above
// the baseline.
struct PlacedGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, IResources& resources, ILog& log)
    : _renderer(renderer), _log(log) {
    try {
        _fontBytes = resources.Load(FontPath);
        // FreeType would only fail quietly later, leaving the level number undrawn.
        if (_fontBytes.empty())
            _log.Error(std::string("font damaged, text will not be drawn: ") + FontPath +
                       " (the file is empty)");
    } catch (const ResourceNotFound& missing) {
        _log.Error(std::string("font missing, text will not be drawn: ") + missing.what());
    }
    if (!_fontBytes.empty()) {
        const FT_Error error = FT_Init_FreeType(&_freetype);
        if (error != 0) {
            _freetype = nullptr;
            _log.Error("cannot start FreeType, text will not be drawn: " + FreeTypeError(error));
        }
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : _entries) {
        if (entry.texture.texture != nullptr)
            SDL_DestroyTexture(entry.texture.texture);
    }
    // Faces close before the library, since FT_Done_FreeType frees those still open and closing
    // them afterwards would touch freed memory.
    for (auto& [size, font] : _fonts) {
        if (font != nullptr)
            FT_Done_Face(font);
    }
    if (_freetype != nullptr)
        FT_Done_FreeType(_freetype);
}

FT_Face TextCache::FontOfSize(int pixelSize) {
    const auto found = _fonts.find(pixelSize);
    if (found != _fonts.end())
        return found->second;
    FT_Face font = nullptr;
    // Without FreeType the constructor has already logged the reason, so the null face is stored
    // with no further message.
    if (_freetype != nullptr) {
        // FreeType reads the font from _fontBytes without copying it, so the bytes must stay
        // unchanged while a face is open.
        FT_Error error = FT_New_Memory_Face(_freetype, _fontBytes.data(),
                                            static_cast<FT_Long>(_fontBytes.size()), 0, &font);
        if (error == 0) {
            error = FT_Set_Pixel_Sizes(font, 0, static_cast<FT_UInt>(pixelSize));
            if (error != 0) {
                FT_Done_Face(font);
                font = nullptr;
            }
        } else {
            font = nullptr;
        }
        if (font == nullptr)
            _log.Error(std::string("font damaged, text will not be drawn: ") + FontPath + " (" +
                       FreeTypeError(error) + ")");
    }
    // A failure is remembered too, so a broken font is reported once, not every frame.
    _fonts.emplace(pixelSize, font);
    return font;
}

// Glyphs are rasterised and copied while the pen moves along, their extent gives the width, and
// they are then merged into a surface that becomes the texture. The result is empty when there is
// no font, no width or no surface.
TextTexture TextCache::Render(std::string_view text, int pixelSize) {
    FT_Face font = FontOfSize(pixelSize);
    if (font == nullptr)
        return {};
    // The line box: from the font's ascender to its descender, whatever the letters.
    const FT_Size_Metrics& metrics = font->size->metrics;
    // The metrics are in 64ths of a pixel. Both edges round outwards so that no row is lost: an
    // ascender of 1000 gives (1000 + 63) >> 6 = 16, a descender of -250 gives -4, and the height
    // is 20.
    const int ascent = static_cast<int>((metrics.ascender + 63) >> 6);
    const int descent = static_cast<int>(metrics.descender >> 6);
    const int height = std::max(1, ascent - descent);

    std::vector<PlacedGlyph> glyphs;
    FT_Pos pen = 0;  // 26.6 fixed point
    int minX = 0;
    int maxX = 0;
    for (const char32_t point : CodePoints(text)) {
        FT_UInt index = FT_Get_Char_Index(font, point);
        // Index 0 means the font lacks the character. If it lacks the replacement character too,
        // the index stays 0 and the font's own missing-glyph shape is loaded.
        if (index == 0)
            index = FT_Get_Char_Index(font, Replacement);
        // A glyph that fails to load takes no room, because the pen stays where it is.
        if (FT_Load_Glyph(font, index, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = font->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        PlacedGlyph glyph;
        glyph.left = static_cast<int>(pen >> 6) + slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && glyph.width > 0 && glyph.rows > 0) {
            // The face has one glyph slot, which the next load overwrites, so the coverage is
            // copied out. Source rows lie `pitch` bytes apart; the copy packs them at `width`.
            glyph.coverage.resize(static_cast<std::size_t>(glyph.width) *
                                  static_cast<std::size_t>(glyph.rows));
            for (int row = 0; row < glyph.rows; ++row) {
                std::copy_n(
                    bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                    glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
            }
            minX = std::min(minX, glyph.left);
            maxX = std::max(maxX, glyph.left + glyph.width);
            glyphs.push_back(std::move(glyph));
        }
        // Moved for glyphs without a bitmap as well, which is how a space gets its width.
        pen += slot->advance.x;
    }
    // The pen's end counts too, rounded up, so trailing spaces widen the line: a pen at 650 gives
    // (650 + 63) >> 6 = 11 pixels.
    maxX = std::max(maxX, static_cast<int>((pen + 63) >> 6));
    const int width = maxX - minX;
    if (width <= 0)
        return {};

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        _log.Error("cannot draw the text \"" + std::string(text) + "\": " + SDL_GetError());
        return {};
    }
    // White everywhere; the letters are in the alpha, so a tint colours them.
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * surface->pitch);
        std::fill_n(row, width, 0x00FFFFFFu);
    }
    for (const PlacedGlyph& glyph : glyphs) {
        for (int gy = 0; gy < glyph.rows; ++gy) {
            // The baseline lies `ascent` rows down and `top` counts up from it: with an ascent of
            // 16 and a top of 12, the glyph starts at row 4. Rows outside the line box are cut
            // off.
            const int y = ascent - glyph.top + gy;
            if (y < 0 || y >= height)
                continue;
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
            for (int gx = 0; gx < glyph.width; ++gx) {
                // With a minX of -2, a glyph whose left is -2 starts at column 0 and the line's
                // origin falls on column 2.
                const int x = glyph.left - minX + gx;
                const std::uint32_t alpha =
                    glyph.coverage[static_cast<std::size_t>(gy * glyph.width + gx)];
                // Neighbours may overlap by a pixel: the darker stroke wins.
                if (alpha > (row[x] >> 24))
                    row[x] = (alpha << 24) | 0x00FFFFFFu;
            }
        }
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

TextTexture TextCache::Get(std::string_view text, int pixelSize, FrameBudget* budget) {
    if (text.empty())
        return {};
    const auto found = _entries.find(KeyView{pixelSize, text});
    if (found != _entries.end()) {
        found->second.lastFrame = _frame;
        return found->second.texture;
    }
    // Nothing is cached here, so a later call tries the line again; a stored empty entry would
    // keep it undrawn.
    if (budget != nullptr && !budget->Allows())
        return {};
    // A line that failed to render is cached as empty so it is not retried every frame.
    const auto render = [&] { return Render(text, pixelSize); };
    Entry entry{budget != nullptr ? budget->Run(render) : render(), _frame};
    // The stored key owns a copy of the text, since the caller's view may not outlive this call.
    _entries.emplace(Key{pixelSize, std::string(text)}, entry);
    return entry.texture;
}

// Lines used in the ending frame stay even above the limit: of 300 entries with 280 used, 20 go
// and 280 remain.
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
    // Advanced only after the sweep; done earlier, no stamp would match and the lines just used
    // would go as well.
    ++_frame;
}

}  // namespace nt
