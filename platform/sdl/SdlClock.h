// Desktop and browser: the frame loop's clock on SDL's high-resolution performance counter.

#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace nt {

// Seconds since construction, from SDL_GetPerformanceCounter, which is monotonic; the wall
// clock is the C library's calendar time.
class SdlClock : public IClock {
  public:
    SdlClock();
    double NowSeconds() const override;
    std::int64_t UtcSeconds() const override;

  private:
    std::uint64_t _start;
    double _secondsPerTick;
};

}  // namespace nt
