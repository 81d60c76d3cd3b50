#pragma once
// The frame loop's clock on SDL's high-resolution performance counter.

#include <cstdint>

#include "engine/platform/Clock.h"

namespace nt {

// Seconds since construction, from SDL_GetPerformanceCounter, which is monotonic.
class SdlClock : public IClock {
  public:
    SdlClock();
    double NowSeconds() const override;

  private:
    std::uint64_t _start;
    double _secondsPerTick;
};

}  // namespace nt
