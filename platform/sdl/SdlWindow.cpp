// Desktop and browser: the code of SdlWindow.h.
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "platform/sdl/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace nt {

namespace {

constexpr Vector2 DefaultWindowSize{720.0f, 1280.0f};
// Drawn without a screen (the dummy and offscreen drivers), a window is only memory: a frame of
// 4096 x 4096 already holds 64 MiB in each of the buffers SDL keeps.
constexpr float MaxHeadlessWindowSide = 4096.0f;

std::string SizeText(Vector2 size) {
    return std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y));
}

bool HasScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr ||
           (std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0);
}

// The box a window asked for must fit, and its name for the line that says a size was held
// to it: the display's area free of task bars or, without a screen, the most a window may
// take of memory.
struct WindowBounds {
    Vector2 size;
    std::string name;
};

std::optional<WindowBounds> UsableBounds() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return std::nullopt;
    return WindowBounds{{static_cast<float>(usable.w), static_cast<float>(usable.h)},
                        "the screen's free area"};
}

// The asked size, or the default one fitted to the display, held to what can be shown; a size
// asked for that does not fit is said in one line.
Vector2 OpeningSize(const std::optional<Vector2>& asked, ILog& log) {
    const std::optional<WindowBounds> usable = UsableBounds();
    if (!asked)
        return usable ? FitWindowSize(DefaultWindowSize, usable->size) : DefaultWindowSize;
    const std::optional<WindowBounds> bounds =
        HasScreen() ? usable
                    : WindowBounds{{MaxHeadlessWindowSide, MaxHeadlessWindowSide},
                                   "a window without a screen may be"};
    if (!bounds)
        return *asked;
    const Vector2 size = FitWindowSize(*asked, bounds->size);
    if (size != *asked) {
        log.Error("--size " + SizeText(*asked) + " is larger than " + bounds->name + " (" +
                  SizeText(bounds->size) + "); the window opens at " + SizeText(size));
    }
    return size;
}

// A renderer draws into textures no larger than it can hold: a drawable beyond that would
// show nothing, so the window is made small enough, with one line.
void HoldToRenderer(SDL_Window* window, SDL_Renderer* renderer, ILog& log) {
    SDL_RendererInfo info{};
    int pw = 0;
    int ph = 0;
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0)
        return;
    const Vector2 pixels{static_cast<float>(pw), static_cast<float>(ph)};
    const Vector2 most{static_cast<float>(info.max_texture_width),
                       static_cast<float>(info.max_texture_height)};
    const Vector2 fitted = FitWindowSize(pixels, most);
    if (fitted == pixels)
        return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const float scale = std::min(fitted.x / pixels.x, fitted.y / pixels.y);
    const Vector2 points{std::max(1.0f, std::floor(static_cast<float>(w) * scale)),
                         std::max(1.0f, std::floor(static_cast<float>(h) * scale))};
    SDL_SetWindowSize(window, static_cast<int>(points.x), static_cast<int>(points.y));
    log.Error("the renderer (" + std::string(info.name) + ") draws at most " + SizeText(most) +
              " pixels, less than the window's " + SizeText(pixels) + "; the window is made " +
              SizeText(points));
}

}  // namespace

SdlLibrary::SdlLibrary() {
    // One physical tap must be one pointer event: no mouse clicks made up from touches, no
    // touches made up from mouse clicks. Hints only take effect when set before SDL_Init.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A puzzle must not keep the screen saver off while the player is away.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Game controllers are read when the loop asks (SdlGamepads), not at every event poll.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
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
    const Vector2 size = OpeningSize(options.size, log);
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
    HoldToRenderer(_window, _renderer, log);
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
