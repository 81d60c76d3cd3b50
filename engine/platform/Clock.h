#pragma once
// Time source of the frame loop.

namespace nt {

// Monotonic time in seconds since some fixed start; it never decreases.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual double NowSeconds() const = 0;
};

}  // namespace nt
