#pragma once
// A clock that moves only when a test steps it.

#include <cmath>
#include <cstdint>

#include "engine/platform/Clock.h"

namespace nt {

// Deterministic time for tests: starts at 0 and moves only by Advance. The wall clock starts at
// 1970-01-01 00:00:00 UTC, moves with Advance and can be set to any moment, as a player setting
// the machine's clock would.
class NullClock : public IClock {
  public:
    double NowSeconds() const override { return _now; }
    std::int64_t UtcSeconds() const override {
        return _utcAtStart + static_cast<std::int64_t>(std::floor(_now));
    }
    // Negative steps are ignored: the clock never goes back.
    void Advance(double seconds) {
        if (seconds > 0.0)
            _now += seconds;
    }
    // The wall clock reads `seconds` now and moves on from there.
    void SetUtcSeconds(std::int64_t seconds) {
        _utcAtStart = seconds - static_cast<std::int64_t>(std::floor(_now));
    }

  private:
    double _now = 0.0;
    std::int64_t _utcAtStart = 0;
};

}  // namespace nt
