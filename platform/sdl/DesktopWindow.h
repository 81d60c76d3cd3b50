// Desktop and browser: what makes the game's window a citizen of a Linux desktop: a class the
// desktop matches with the game's desktop entry, the game's icon, a smallest size, fullscreen, and
// a plain failure where there is no display at all.

#pragma once

#include <string>

#include "base/Log.h"
#include "base/Resources.h"
#include "platform/sdl/SdlWindow.h"

struct SDL_Keysym;

namespace nt {

// The desktop entry's id, also the window's class (X11 WM_CLASS, Wayland app id), so that task
// bars and docks put the window under the game's entry and icon.
inline constexpr const char* DesktopAppId = "com.ninetiles.NineTiles";
// Below this size, in points, the tiles would be too small to hit.
inline constexpr int MinimumWindowWidth = 270;
inline constexpr int MinimumWindowHeight = 480;

// Before SDL_Init: the window class and the application's name, unless the user set them.
void SetDesktopIdentity();

// Before SDL_Init: unless the user chose with SDL_VIDEODRIVER, only the drivers of the desktop
// that DISPLAY and WAYLAND_DISPLAY name are tried. Left to itself SDL falls back to a driver
// that shows nothing, and a game nobody can see runs until killed. Throws std::runtime_error
// naming the fix when neither variable is set.
void ChooseVideoDriver();
// Xlib's input method, opened by SDL's start, reads the locale's whole table of compose
// sequences: half a megabyte of text for a UTF-8 locale, 6 ms, as long as everything else in
// opening an X11 window. Its sequences (dead keys, the Compose key) make characters that the
// game's one text field, level codes of plain letters and digits, never takes. While one of
// these lives (around SDL_Init) the table is an empty file, unless the player named a table
// (XCOMPOSEFILE) or keeps one of their own (~/.XCompose); when it ends the variable goes
// again, so that programs the game opens (the browser, for a link) compose as they always do.
class EmptyComposeTable {
  public:
    EmptyComposeTable();
    ~EmptyComposeTable();
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

    // True when this one set the variable.
    bool Active() const { return _set; }

  private:
    bool _set = false;
};

// The failure to report when SDL's video did not start with `sdlError`.
std::string VideoStartFailure(const char* sdlError);

// The game's icon (from the resources; a missing one is logged and skipped) and the smallest
// size the window may be given.
void DecorateWindow(SdlWindow& window, IResources& resources, ILog& log);

// F11, or Enter with Alt held.
bool IsFullscreenShortcut(const SDL_Keysym& key);

// Switches the window to the desktop's resolution or back; false (and a log line) on failure.
bool SwitchFullscreen(SdlWindow& window, bool fullscreen, ILog& log);
bool IsWindowFullscreen(const SdlWindow& window);

}  // namespace nt
