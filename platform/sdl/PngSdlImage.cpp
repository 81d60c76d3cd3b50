// Browser: the PNG codec: SDL2_image (built with stb_image) instead of libpng, which the
// browser's library prefix does not have.

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/sdl/Png.h"

namespace nt {

bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& image, std::string& error) {
    image = RgbaImage{};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw != nullptr ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw != nullptr)
        SDL_RWclose(rw);
    SDL_Surface* rgba =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded != nullptr)
        SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        error = IMG_GetError();
        return false;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int row = 0; row < rgba->h; ++row) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool EncodePng(const RgbaImage& image, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    if (!image.Whole()) {
        error = "no picture to save";
        return false;
    }
    // SDL only reads through the pointer; the surface borrows the pixels for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return false;
    }
    // Encoded through a temporary in-memory file of SDL's own, then copied out.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(image.width) * image.height * 5 +
                                     4096);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const bool encoded = rw != nullptr && IMG_SavePNG_RW(surface, rw, 0) == 0;
    if (encoded)
        bytes.assign(buffer.begin(), buffer.begin() + SDL_RWtell(rw));
    else
        error = IMG_GetError();
    if (rw != nullptr)
        SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return encoded;
}

}  // namespace nt
