#pragma once
// Application services of the desktop build: the quit flag, the browser, the build flavour.

#include <string>

#include "base/Log.h"
#include "engine/platform/AppServices.h"

namespace nt {

// True for the addresses the game may hand to the system: https only, no control characters
// or spaces (so nothing odd reaches the system's URL handler).
bool IsOpenableUrl(const std::string& url);

// IAppServices over SDL: OpenUrl goes through SDL_OpenURL, never a shell.
class SdlAppServices : public IAppServices {
  public:
    // Failures of OpenUrl are logged to `log`.
    explicit SdlAppServices(ILog& log) : _log(log) {}

    void Quit() override { _quitRequested = true; }
    bool QuitRequested() const override { return _quitRequested; }
    // Anything IsOpenableUrl refuses gives false and a log line.
    bool OpenUrl(const std::string& url) override;
    // True in builds without NDEBUG.
    bool IsDevelopmentBuild() const override;

  private:
    ILog& _log;
    bool _quitRequested = false;
};

}  // namespace nt
