#include "platform/sdl/SdlClock.h"

#include <SDL.h>

namespace nt {

SdlClock::SdlClock()
    : start_(SDL_GetPerformanceCounter()),
      secondsPerTick_(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) * secondsPerTick_;
}

}  // namespace nt
