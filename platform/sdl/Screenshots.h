// Desktop and browser: the pixels a renderer has drawn, read back, and a frame saved as a PNG
// when asked for.

#pragma once

#include <string>

#include "base/Log.h"
#include "platform/sdl/RgbaImage.h"

struct SDL_Renderer;

namespace nt {

class Screenshots {
  public:
    Screenshots(SDL_Renderer* renderer, ILog& log) : _renderer(renderer), _log(log) {}

    // The next finished frame is saved as a PNG at `path`.
    void Request(const std::string& path) { _path = path; }
    bool Pending() const { return !_path.empty(); }
    int Failed() const { return _failed; }
    // The renderer's pixels as they are now; none when SDL cannot read them.
    RgbaImage Read() const;
    // Saves the frame drawn if one was asked for: call before it is presented, after which its
    // pixels are undefined.
    void SaveRequested();

  private:
    SDL_Renderer* _renderer;
    ILog& _log;
    std::string _path;
    int _failed = 0;
};

}  // namespace nt
