// Exercises each library of the web SDL prefix once, in the browser, the way the game uses it:
// SDL2_image writes and reads back a PNG, SDL2 reads a WAV and converts it to the mixer's
// format, SDL2_ttf renders text with FreeType. Prints one
// "libs ok" line, or an error line per failure, for web.test.mjs to read.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

int failures = 0;

void fail(const char* what) {
    std::fprintf(stderr, "error: %s: %s\n", what, SDL_GetError());
    ++failures;
}

// A PNG written by IMG_SavePNG_RW has to load back with every pixel as it was.
bool pngRoundTrip(int& w, int& h) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_RGBA32);
    if (src == nullptr)
        return false;
    auto* px = static_cast<Uint32*>(src->pixels);
    for (int i = 0; i < 7 * 5; ++i)
        px[i] =
            SDL_MapRGBA(src->format, Uint8(i * 7), Uint8(255 - i), Uint8(i * 3), Uint8(128 + i));
    std::vector<Uint8> buffer(1 << 16);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    if (IMG_SavePNG_RW(src, out, 0) != 0)
        return false;
    const auto size = SDL_RWtell(out);
    SDL_RWclose(out);
    SDL_Surface* loaded = IMG_LoadPNG_RW(SDL_RWFromConstMem(buffer.data(), int(size)));
    if (loaded == nullptr)
        return false;
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    bool same = back != nullptr && back->w == 7 && back->h == 5;
    for (int y = 0; same && y < 5; ++y) {
        same = SDL_memcmp(static_cast<Uint8*>(back->pixels) + y * back->pitch,
                          static_cast<Uint8*>(src->pixels) + y * src->pitch, 7 * 4) == 0;
    }
    w = loaded->w;
    h = loaded->h;
    SDL_FreeSurface(back);
    SDL_FreeSurface(loaded);
    SDL_FreeSurface(src);
    if (!same)
        SDL_SetError("pixels changed on the way through PNG");
    return same;
}

// A 16-bit mono WAV of the given samples, as a file would hold it.
std::vector<Uint8> wavFile(const std::vector<std::int16_t>& samples, int rate) {
    std::vector<Uint8> f;
    auto u32 = [&](Uint32 v) {
        for (int i = 0; i < 4; ++i)
            f.push_back(Uint8(v >> (8 * i)));
    };
    auto u16 = [&](Uint16 v) {
        f.push_back(Uint8(v));
        f.push_back(Uint8(v >> 8));
    };
    const auto bytes = Uint32(samples.size() * 2);
    f.insert(f.end(), {'R', 'I', 'F', 'F'});
    u32(36 + bytes);
    f.insert(f.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(1);
    u32(Uint32(rate));
    u32(Uint32(rate * 2));
    u16(2);
    u16(16);
    f.insert(f.end(), {'d', 'a', 't', 'a'});
    u32(bytes);
    for (auto s : samples)
        u16(Uint16(s));
    return f;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_AUDIO) != 0)
        fail("SDL_Init");

    int pngW = 0, pngH = 0;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        fail("IMG_Init");
    if (!pngRoundTrip(pngW, pngH))
        fail("PNG round trip");

    // The game's sound path: a WAV at the game's rate (44.1 kHz mono, as its sounds are) read by
    // SDL and converted to the mixer's 16-bit stereo by an SDL audio stream. (SDL's resampler
    // keeps back the last 23 ms of a sound at another rate, so the assets stay at 44.1 kHz.)
    Uint32 wavBytes = 0;
    {
        std::vector<std::int16_t> tone(4410);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = std::int16_t((i % 50) < 25 ? 8000 : -8000);
        auto wav = wavFile(tone, 44100);
        SDL_AudioSpec spec{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        if (SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1, &spec, &data,
                           &length) == nullptr) {
            fail("SDL_LoadWAV_RW");
        } else {
            SDL_AudioStream* convert =
                SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2, 44100);
            if (convert == nullptr || SDL_AudioStreamPut(convert, data, int(length)) != 0 ||
                SDL_AudioStreamFlush(convert) != 0) {
                fail("SDL_AudioStream");
            } else {
                wavBytes = Uint32(SDL_AudioStreamAvailable(convert));
            }
            if (convert != nullptr)
                SDL_FreeAudioStream(convert);
            SDL_FreeWAV(data);
        }
    }

    int textW = 0, textH = 0, inked = 0;
    if (TTF_Init() != 0)
        fail("TTF_Init");
    TTF_Font* font = TTF_OpenFont("/fonts/DejaVuSans.ttf", 32);
    if (font == nullptr) {
        fail("TTF_OpenFont");
    } else {
        SDL_Surface* text =
            TTF_RenderUTF8_Blended(font, "Tiles 123", SDL_Color{255, 255, 255, 255});
        if (text == nullptr) {
            fail("TTF_RenderUTF8_Blended");
        } else {
            textW = text->w;
            textH = text->h;
            for (int y = 0; y < text->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<Uint8*>(text->pixels) + y * text->pitch);
                for (int x = 0; x < text->w; ++x)
                    inked += (row[x] >> 24) > 128 ? 1 : 0;
            }
            SDL_FreeSurface(text);
        }
        TTF_CloseFont(font);
    }

    if (failures == 0) {
        std::printf("libs ok png %dx%d wav-bytes %u text %dx%d inked %d\n", pngW, pngH, wavBytes,
                    textW, textH, inked);
    }
    std::fflush(stdout);
    return 0;
}
