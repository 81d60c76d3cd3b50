#pragma once
// A clock that moves only when a test steps it.

#include "engine/platform/Clock.h"

namespace nt {

// Deterministic time for tests: starts at 0 and moves by Advance.
class NullClock : public IClock {
  public:
    // Current time in seconds.
    double NowSeconds() const override { return _now; }
    // Moves time forward by `seconds` (negative steps are ignored: the clock never goes back).
    void Advance(double seconds) {
        if (seconds > 0.0)
            _now += seconds;
    }

  private:
    double _now = 0.0;
};

}  // namespace nt
