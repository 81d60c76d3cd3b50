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
    void Quit() override { quit_ = true; }
    // True once Quit was called.
    bool QuitRequested() const override { return quit_; }
    // Records an https address and answers true; anything else answers false.
    bool OpenUrl(const std::string& url) override;
    // The development flag set by the test (false by default).
    bool IsDevelopmentBuild() const override { return development_; }

    // Sets the development flag.
    void SetDevelopmentBuild(bool development) { development_ = development; }
    // The addresses opened, in order.
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

  private:
    bool quit_ = false;
    bool development_ = false;
    std::vector<std::string> opened_;
};

}  // namespace nt
