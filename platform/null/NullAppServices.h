#pragma once
// Application services that record what was asked.

#include <string>
#include <vector>

#include "engine/platform/AppServices.h"

namespace nt {

// Records Quit and the opened addresses; opens only https addresses, like the real one.
class NullAppServices : public IAppServices {
  public:
    // Remembers the request.
    void Quit() override { _quit = true; }
    // True once Quit was called.
    bool QuitRequested() const override { return _quit; }
    // Records an https address and answers true; anything else answers false.
    bool OpenUrl(const std::string& url) override;
    // The development flag set by the test (false by default).
    bool IsDevelopmentBuild() const override { return _development; }

    // Sets the development flag.
    void SetDevelopmentBuild(bool development) { _development = development; }
    // The addresses opened, in order.
    const std::vector<std::string>& OpenedUrls() const { return _opened; }

  private:
    bool _quit = false;
    bool _development = false;
    std::vector<std::string> _opened;
};

}  // namespace nt
