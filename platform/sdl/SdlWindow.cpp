#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/sdl/DesktopWindow.h"

#include <cmath>
#include <stdexcept>

namespace nt {

namespace {

constexpr Vector2 DefaultWindowSize{720.0f, 1280.0f};

Vector2 DefaultSizeForDisplay() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return DefaultWindowSize;
    return FitWindowSize(DefaultWindowSize,
                         {static_cast<float>(usable.w), static_cast<float>(usable.h)});
}

}  // namespace

SdlLibrary::SdlLibrary() {
    // One physical tap must be one pointer event: no mouse clicks made up from touches, no
    // touches made up from mouse clicks. Hints only take effect when set before SDL_Init.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A puzzle must not keep the screen saver off while the player is away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
#ifndef __EMSCRIPTEN__
    // A page has one canvas and one video driver, and no desktop to name its window to.
    SetDesktopIdentity();
    ChooseVideoDriver();
#endif
#ifndef __EMSCRIPTEN__
    const EmptyComposeTable noSequences;
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(VideoStartFailure(SDL_GetError()));
}

SdlLibrary::~SdlLibrary() {
    SDL_Quit();
}

SdlWindow::SdlWindow(const WindowOptions& options, ILog& log) {
    const Vector2 size = options.size ? *options.size : DefaultSizeForDisplay();
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, static_cast<int>(std::lround(size.x)),
                               static_cast<int>(std::lround(size.y)),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (_window == nullptr) {
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    }
    _renderer =
        SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (_renderer == nullptr) {
        log.Info(std::string("no accelerated renderer (") + SDL_GetError() +
                 "), drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (_renderer == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(_window);
        throw std::runtime_error("cannot create a renderer: " + error);
    }
    RefreshSize();
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(_window);
}

void SdlWindow::RefreshSize() {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    int pw = 0;
    int ph = 0;
    if (SDL_GetRendererOutputSize(_renderer, &pw, &ph) != 0) {
        pw = w;
        ph = h;
    }
    _transform.windowSize = {static_cast<float>(w), static_cast<float>(h)};
    _transform.pixelSize = {static_cast<float>(pw), static_cast<float>(ph)};
}

}  // namespace nt
