#pragma once
// A clock that moves only when a test steps it.

#include "engine/platform/Clock.h"

namespace nt {

// Deterministic time for tests: starts at 0 and moves only by Advance.
class NullClock : public IClock {
  public:
    double NowSeconds() const override { return _now; }
    // Negative steps are ignored: the clock never goes back.
    void Advance(double seconds) {
        if (seconds > 0.0)
            _now += seconds;
    }

  private:
    double _now = 0.0;
};

}  // namespace nt
