// Desktop and browser: the SDL libraries, the game's window and its SDL_Renderer.

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Log.h"
#include "base/Vector.h"
#include "platform/sdl/CanvasTransform.h"

struct SDL_Window;
struct SDL_Renderer;

namespace nt {

// Initialises SDL (video, events) for the lifetime of the object, after setting the
// process-wide hints: a touch is never also reported as a mouse event and vice versa, the screen
// saver may run, game controllers are read only when asked, and on the desktop the window's
// name and video driver.
class SdlLibrary {
  public:
    // Throws std::runtime_error when SDL's video cannot start.
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

struct WindowOptions {
    // Logical size in points; when absent, 720 x 1280 scaled down to fit the display.
    std::optional<Vector2> size;
    std::string title = "Nine Tiles";
    // Opens covering the screen (the desktop's resolution) instead of as a window.
    bool fullscreen = false;
};

// A resizable, high-density aware window with its renderer (accelerated when available,
// software otherwise). Needs a live SdlLibrary.
class SdlWindow {
  public:
    // Throws std::runtime_error when no window or renderer can be made.
    SdlWindow(const WindowOptions& options, ILog& log);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    SDL_Window* Handle() const { return _window; }
    // For events pushed on the window's behalf.
    std::uint32_t Id() const;
    const CanvasTransform& Transform() const { return _transform; }
    // After a resize or a move to another display.
    void RefreshSize();

  private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    CanvasTransform _transform;
};

}  // namespace nt
