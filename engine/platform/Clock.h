#pragma once
// Time sources: the frame loop's steady clock and the calendar's wall clock.

#include <cstdint>

namespace nt {

// NowSeconds: monotonic time in seconds since some fixed start; it never decreases.
// UtcSeconds: the wall clock, whole seconds since 1970-01-01 00:00:00 UTC (Unix time), as the
// machine's calendar tells it; it may jump when the clock is set, so only dates are read from
// it, never durations.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual double NowSeconds() const = 0;
    virtual std::int64_t UtcSeconds() const = 0;
};

}  // namespace nt
