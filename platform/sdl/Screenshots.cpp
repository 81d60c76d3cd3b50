// Desktop and browser: the code of Screenshots.h.
#include "platform/sdl/Screenshots.h"

#include <SDL.h>

#include <cstddef>

#include "platform/sdl/RgbaImage.h"

namespace nt {

// Copies the renderer's current output into memory and writes it as a PNG when one was requested.
// A non-empty _path is the request itself. Saving clears it whether or not the write worked, so a
// request gets one attempt, and a failure shows only in the log and in _failed.
RgbaImage Screenshots::Read() const {
    RgbaImage image;
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // RGBA32 means bytes in the order red, green, blue, alpha on any machine, as RgbaImage needs.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             w * 4) != 0) {
        return RgbaImage{};
    }
    return image;
}

void Screenshots::SaveRequested() {
    if (_path.empty())
        return;
    std::string error;
    if (SavePng(Read(), _path, error)) {
        _log.Info("screenshot saved: " + _path);
    } else {
        ++_failed;
        _log.Error("cannot save the screenshot " + _path + ": " + error);
    }
    _path.clear();
}

}  // namespace nt
