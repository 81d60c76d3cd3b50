// Desktop and browser: rendered lines of text kept as textures, so redrawing an unchanged screen
// allocates nothing.

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/Resources.h"
#include "platform/sdl/FrameBudget.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace nt {

// One rendered line: a white texture (tinted when drawn) and its pixel size.
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Textures of text lines keyed by text and pixel size, drawn in DejaVu Sans from the
// resources with FreeType: one line, left to right, glyph after glyph by their advances,
// which is all the game's short labels need (no shaping library, which would load five more
// libraries at every start). Lines not
// drawn for a while are dropped once the cache grows large.
class TextCache {
  public:
    // Loads "fonts/DejaVuSans.ttf" from `resources`; a missing font is logged once and every
    // line then comes back empty.
    TextCache(SDL_Renderer* renderer, IResources& resources, ILog& log);
    // Frees every texture and font.
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` at `pixelSize`, rendered on first use; no texture for empty text
    // or without a font. With a `budget`, a line not rendered yet is rendered only if the
    // budget allows it, else it has no texture in this frame.
    TextTexture Get(std::string_view text, int pixelSize, FrameBudget* budget = nullptr);
    // Marks the end of a frame; evicts lines unused in it when the cache is over its limit.
    void EndFrame();

  private:
    struct Key {
        int size;
        std::string text;
    };
    struct KeyView {
        int size;
        std::string_view text;
    };
    // Orders keys and key views alike, so a lookup needs no copy of the text.
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.size != b.size)
                return a.size < b.size;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        TextTexture texture;
        std::uint64_t lastFrame = 0;
    };

    FT_Face FontOfSize(int pixelSize);
    TextTexture Render(std::string_view text, int pixelSize);

    SDL_Renderer* _renderer;
    ILog& _log;
    std::vector<std::uint8_t> _fontBytes;  // FreeType reads glyphs from here while faces live
    FT_Library _freetype = nullptr;
    std::map<int, FT_Face> _fonts;
    std::map<Key, Entry, KeyLess> _entries;
    std::uint64_t _frame = 1;
};

}  // namespace nt
