// Desktop and browser: the code of SdlAppServices.h.
#include "platform/sdl/SdlAppServices.h"

#include <SDL.h>

#include <algorithm>

#include "engine/prefs/FileStore.h"
#include "platform/sdl/DesktopWindow.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace nt {

#ifdef __EMSCRIPTEN__
namespace {

// SDL_OpenURL's window.open would hand the new page a handle back to the game's. The address
// has passed IsOpenableUrl. The browser reports nothing useful back (with noopener, open()
// returns null either way), so a blocked window is not a failure the game can act on.
EM_JS(void, nt_open_in_new_tab, (const char* url),
      { window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer'); });

// The page defines ntSay; a page without it (the benchmarks' bare one) hears nothing.
EM_JS(void, nt_say, (const char* text), {
    if (Module.ntSay)
        Module.ntSay(UTF8ToString(text));
});

// The page's share sheet (2), else its clipboard (1) (Module.ntShare, web/shell.html); 0 on a
// page without it (the benchmarks' bare one) or with neither.
EM_JS(int, nt_share_text, (const char* text),
      { return Module.ntShare ? Number(Module.ntShare(UTF8ToString(text))) : 0; });

// The page's media query; false where the browser has none.
EM_JS(int, nt_prefers_reduced_motion, (), {
    if (typeof matchMedia != 'function')
        return 0;
    return matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
});

// The page keeps a history entry of its own while a card is open (web/shell.html).
EM_JS(void, nt_card_open, (int open), {
    if (Module.ntCardOpen)
        Module.ntCardOpen(Boolean(open));
});

}  // namespace
#endif

void SdlAppServices::Quit() {
#ifndef __EMSCRIPTEN__
    _quitRequested = true;
#endif
}

bool IsOpenableUrl(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0)
        return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool SdlAppServices::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        _log.Error("refusing to open a non-https address: " + url);
        return false;
    }
#ifdef __EMSCRIPTEN__
    nt_open_in_new_tab(url.c_str());
#else
    if (SDL_OpenURL(url.c_str()) != 0) {
        _log.Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
#endif
    return true;
}

void SdlAppServices::SetCardOpen(bool open) {
#ifdef __EMSCRIPTEN__
    nt_card_open(open ? 1 : 0);
#else
    (void)open;
#endif
}

bool SdlAppServices::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        _log.Error(std::string("cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlAppServices::Announce(const std::string& text) {
#ifdef __EMSCRIPTEN__
    nt_say(text.c_str());
#else
    _log.Info("said: " + text);
#endif
}

ShareOutcome SdlAppServices::ShareText(const std::string& text) {
#ifdef __EMSCRIPTEN__
    switch (nt_share_text(text.c_str())) {
        case 2:
            return ShareOutcome::Offered;
        case 1:
            return ShareOutcome::Copied;
        default:
            break;
    }
#endif
    return SetClipboardText(text) ? ShareOutcome::Copied : ShareOutcome::Failed;
}

bool SdlAppServices::PrefersReducedMotion() const {
#ifdef __EMSCRIPTEN__
    return nt_prefers_reduced_motion() != 0;
#else
    return false;
#endif
}

const std::string& SdlAppServices::SavingProblem() const {
    if (!_storageProblem.empty() || _store == nullptr)
        return _storageProblem;
    return _store->SaveProblem();
}

bool SdlAppServices::IsDevelopmentBuild() const {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

bool SdlAppServices::IsFullscreen() const {
    return _window != nullptr && IsWindowFullscreen(*_window);
}

bool SdlAppServices::SetFullscreen(bool fullscreen) {
    if (_window == nullptr || !SwitchFullscreen(*_window, fullscreen, _log))
        return false;
    OnFullscreenChanged.Raise(fullscreen);
    return true;
}

}  // namespace nt
