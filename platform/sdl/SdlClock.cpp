// Desktop and browser: the code of SdlClock.h.
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

#include <chrono>

namespace nt {

SdlClock::SdlClock()
    : _start(SDL_GetPerformanceCounter()),
      _secondsPerTick(1.0 / static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::NowSeconds() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _start) * _secondsPerTick;
}

std::int64_t SdlClock::UtcSeconds() const {
    // system_clock counts Unix time (leap seconds left out) on every platform since C++20.
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace nt
