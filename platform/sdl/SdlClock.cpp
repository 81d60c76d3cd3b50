#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace nt {

SdlClock::SdlClock()
    : _start(SDL_GetPerformanceCounter()),
      _secondsPerTick(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) * _secondsPerTick;
}

}  // namespace nt
