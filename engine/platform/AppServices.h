#pragma once
// Services of the application around the game: quitting, opening addresses, build flags.

#include <string>

namespace nt {

// What the game may ask of the application.
class IAppServices {
  public:
    virtual ~IAppServices() = default;
    // Ends the application after the current frame.
    virtual void Quit() = 0;
    // True once Quit was asked for.
    virtual bool QuitRequested() const = 0;
    // Opens a web address in the system's browser or store; false when that failed. Only
    // https addresses are opened.
    virtual bool OpenUrl(const std::string& url) = 0;
    // True in a development (debug) build.
    virtual bool IsDevelopmentBuild() const = 0;
};

}  // namespace nt
