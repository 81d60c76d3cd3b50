#pragma once
// Time source of the frame loop.

namespace nt {

// Monotonic time in seconds since some fixed start.
class IClock {
  public:
    virtual ~IClock() = default;
    // Seconds since the clock's start; never decreases.
    virtual double NowSeconds() const = 0;
};

}  // namespace nt
