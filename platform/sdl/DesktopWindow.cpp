// Desktop and browser: the code of DesktopWindow.h.
#include "platform/sdl/DesktopWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/sdl/Png.h"

namespace nt {

namespace {

constexpr const char* IconPath = "art/icons/icon-64.png";

// A variable set to the empty string counts as unset.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

void SetDesktopIdentity() {
    // SDL reads the class from the environment when it creates a window; what the user set wins.
    ::setenv("SDL_VIDEO_X11_WMCLASS", DesktopAppId, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", DesktopAppId, 0);
    SDL_SetHint(SDL_HINT_APP_NAME, "Nine Tiles");
}

void ChooseVideoDriver() {
    if (IsSet("SDL_VIDEODRIVER"))
        return;
    // SDL tries only the drivers listed in the hint, so naming just those whose display variable
    // is set keeps it from falling back to one without a screen.
    const bool x11 = IsSet("DISPLAY");
    const bool wayland = IsSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland) {
        throw std::runtime_error(
            "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set (to run "
            "without a screen, set SDL_VIDEODRIVER=offscreen)");
    }
    // SDL's own order: X11 first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? (wayland ? "x11,wayland" : "x11") : "wayland");
}

// Gives Xlib an empty compose table while this object lives, unless the user has chosen one
// through the variable or a .XCompose file in the home directory. Even an empty XCOMPOSEFILE
// counts as the user's choice, hence no IsSet here.
EmptyComposeTable::EmptyComposeTable() {
    if (std::getenv("XCOMPOSEFILE") != nullptr)
        return;
    if (IsSet("HOME")) {
        // With an error code, exists() reports a home directory it cannot look into as false
        // instead of throwing.
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(std::getenv("HOME")) / ".XCompose",
                                    error))
            return;
    }
    // Remembers whether the variable was set here, so that the destructor leaves a user's own
    // value alone.
    _set = ::setenv("XCOMPOSEFILE", "/dev/null", 0) == 0;
}

EmptyComposeTable::~EmptyComposeTable() {
    if (_set)
        ::unsetenv("XCOMPOSEFILE");
}

// Names the displays that were tried, such as "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0", unless the
// user picked the driver. sdlError must not be null.
std::string VideoStartFailure(const char* sdlError) {
    if (IsSet("SDL_VIDEODRIVER"))
        return std::string("cannot start SDL video: ") + sdlError;
    std::string named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (IsSet(variable))
            named +=
                std::string(named.empty() ? "" : ", ") + variable + "=" + std::getenv(variable);
    }
    return "cannot open the display (" + named + "): " + sdlError;
}

void DecorateWindow(SdlWindow& window, IResources& resources, ILog& log) {
    SDL_SetWindowMinimumSize(window.Handle(), MinimumWindowWidth, MinimumWindowHeight);
    std::vector<std::uint8_t> png;
    try {
        png = resources.Load(IconPath);
    } catch (const ResourceNotFound&) {
        // A missing or damaged icon is only logged; the minimum size set above stays in force.
        log.Error(std::string("icon missing, the window keeps the desktop's: ") + IconPath);
        return;
    }
    RgbaImage picture;
    std::string error;
    // The surface borrows the pixels of `picture` without copying, so `picture` must outlive it.
    // Each row is width * 4 bytes, one byte per channel.
    SDL_Surface* icon = DecodePng(png, picture, error)
                            ? SDL_CreateRGBSurfaceWithFormatFrom(
                                  picture.pixels.data(), picture.width, picture.height, 32,
                                  picture.width * 4, SDL_PIXELFORMAT_RGBA32)
                            : nullptr;
    if (icon == nullptr) {
        log.Error(std::string("icon damaged, the window keeps the desktop's: ") + IconPath + " (" +
                  (error.empty() ? SDL_GetError() : error) + ")");
        return;
    }
    SDL_SetWindowIcon(window.Handle(), icon);
    // SDL has made its own copy of the icon by now; freeing the surface leaves the borrowed pixels
    // to `picture`.
    SDL_FreeSurface(icon);
}

bool IsFullscreenShortcut(const SDL_Keysym& key) {
    if (key.sym == SDLK_F11)
        return true;
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    // KMOD_ALT holds the bits of both Alt keys, so either one will do.
    return enter && (key.mod & KMOD_ALT) != 0;
}

bool SwitchFullscreen(SdlWindow& window, bool fullscreen, ILog& log) {
    // The desktop's own resolution: no mode change, so switching is instant and other windows
    // keep their places.
    if (SDL_SetWindowFullscreen(window.Handle(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        log.Error(std::string("cannot switch fullscreen ") + (fullscreen ? "on" : "off") + ": " +
                  SDL_GetError());
        return false;
    }
    return true;
}

bool IsWindowFullscreen(const SdlWindow& window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // holds for the mode SwitchFullscreen sets.
    return (SDL_GetWindowFlags(window.Handle()) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace nt
