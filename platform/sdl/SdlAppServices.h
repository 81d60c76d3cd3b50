// Desktop and browser: application services of the SDL builds: the quit flag, the browser,
// fullscreen, the clipboard, the build flavour, whether progress can be saved, the words for a
// screen reader.

#pragma once

#include <string>
#include <utility>

#include "base/Event.h"
#include "base/Log.h"
#include "engine/platform/AppServices.h"

namespace nt {

// True for the addresses the game may hand to the system: https only, no control characters
// or spaces (so nothing odd reaches the system's URL handler).
bool IsOpenableUrl(const std::string& url);

class FileStore;
class SdlWindow;

// IAppServices over SDL: OpenUrl goes through SDL_OpenURL, never a shell; in the browser it
// opens a new tab that cannot reach back into the game's page.
class SdlAppServices : public IAppServices {
  public:
    // Failures are logged to `log`; fullscreen switches `window`, when there is one.
    explicit SdlAppServices(ILog& log, SdlWindow* window = nullptr) : _log(log), _window(window) {}

    // A page has nothing to quit to (closing it is the browser's business): there it does
    // nothing.
    void Quit() override;
    bool QuitRequested() const override { return _quitRequested; }
    // Anything IsOpenableUrl refuses gives false and a log line.
    bool OpenUrl(const std::string& url) override;
    // SDL_SetClipboardText; a failure is logged.
    bool SetClipboardText(const std::string& text) override;
    // In the browser, Module.ntSay(text) (the page's live region); on the desktop an info line
    // of the log (shown with --verbose).
    void Announce(const std::string& text) override;
    // In the browser the page's share sheet (navigator.share) where it has one, else its
    // clipboard; on the desktop the clipboard.
    ShareOutcome ShareText(const std::string& text) override;
    // True in builds without NDEBUG.
    bool IsDevelopmentBuild() const override;

    bool SupportsFullscreen() const override { return _window != nullptr; }
    bool IsFullscreen() const override;
    // Raises OnFullscreenChanged after a switch that took effect, whoever asked for it.
    bool SetFullscreen(bool fullscreen) override;
    void SetCardOpen(bool open) override;
    // With the new state, for whoever remembers it.
    Event<bool> OnFullscreenChanged;

    // The storage's own problem when there is one (the browser's, for the whole run), else the
    // store's (a read-only folder, a full disk).
    // The browser's prefers-reduced-motion; false on the desktop.
    bool PrefersReducedMotion() const override;
    const std::string& SavingProblem() const override;
    // The store the game's progress goes to; it must outlive these services.
    void WatchStore(const FileStore* store) { _store = store; }
    // Set by the browser's loop when the page's storage is blocked, missing or refuses a save.
    void SetStorageProblem(std::string problem) { _storageProblem = std::move(problem); }

  private:
    ILog& _log;
    SdlWindow* _window;
    bool _quitRequested = false;
    const FileStore* _store = nullptr;
    std::string _storageProblem;
};

}  // namespace nt
