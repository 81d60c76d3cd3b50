#pragma once
// Timed routines: a step that runs, waits the seconds it returns, and runs again.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nt {

class Component;
class IClock;

// One step of a routine: the seconds to wait before the next step, or none when it is done.
using RoutineStep = std::function<std::optional<double>()>;

// Names one started routine; a default handle names none.
struct RoutineHandle {
    std::uint64_t id = 0;
    // True when the handle names a routine, running or not.
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

// Routines wait on the real clock, not on the capped frame step of the tweens, so that their
// waits stay true across a long pause.
class RoutineRunner {
  public:
    explicit RoutineRunner(const IClock& clock) : _clock(clock) {}

    // Runs the first step at once; while it returns seconds, the next step runs in the first
    // frame at least that long later. `owner`, when given, stops the routine when destroyed.
    RoutineHandle Start(RoutineStep step, const Component* owner = nullptr);
    // Safe from inside the routine's own step; unknown handles are ignored.
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Component* owner);
    // Runs every step due at `now`, in clock seconds; the frame loop calls it.
    void Advance(double now);
    // Clock time of the earliest pending step, or none when no routine runs; lets the loop
    // sleep until then.
    std::optional<double> NextWake() const;
    std::size_t Count() const;

  private:
    struct Routine {
        std::uint64_t id;
        RoutineStep step;
        const Component* owner;
        double wake;
        bool stopped;
    };
    // Runs one step and schedules the next, or marks the routine stopped when it is over.
    void RunStep(Routine& routine, double now);
    void Compact();

    const IClock& _clock;
    std::vector<std::unique_ptr<Routine>> _routines;
    std::uint64_t _lastId = 0;
    int _advancing = 0;
};

}  // namespace nt
