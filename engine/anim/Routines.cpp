/*
 * Keeps timed routines in a list, running the first step inside Start and later ones from Advance
 * once their wake time has come. Stopping only sets a flag; Compact erases the flagged routines
 * when no pass is running. That lets a step start or stop routines, itself included, while the
 * list is being walked.
 */
#include "engine/anim/Routines.h"

#include <algorithm>
#include <limits>

#include "base/ScopedPass.h"
#include "engine/platform/Clock.h"

namespace nt {

RoutineHandle RoutineRunner::Start(RoutineStep step, const Component* owner) {
    auto routine =
        std::make_unique<Routine>(Routine{++_lastId, std::move(step), owner, 0.0, false});
    // This reference outlives growth of the list: a step that starts more routines moves the
    // pointers, not the Routine objects.
    Routine& started = *routine;
    // Kept in the list before the first step runs, so that the step can stop itself.
    _routines.push_back(std::move(routine));
    const RoutineHandle handle{started.id};
    const ScopedPass pass(_advancing, [this] { Compact(); });
    try {
        RunStep(started, _clock.NowSeconds());
    } catch (...) {
        started.stopped = true;
        throw;
    }
    return handle;
}

void RoutineRunner::RunStep(Routine& routine, double now) {
    const std::optional<double> wait = routine.step();
    if (!wait) {
        routine.stopped = true;
        return;
    }
    // Counted from `now`, not from the old wake time: a step due at 10.0 that runs at 10.3 and
    // returns 1 wakes at 11.3. A negative wait counts as 0.
    routine.wake = now + std::max(0.0, *wait);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& routine : _routines) {
        if (routine->id == handle.id)
            routine->stopped = true;
    }
    Compact();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    // Null marks a routine without an owner, so matching on it would stop all of those.
    if (owner == nullptr)
        return;
    for (auto& routine : _routines) {
        if (routine->owner == owner)
            routine->stopped = true;
    }
    Compact();
}

void RoutineRunner::Advance(double now) {
    const ScopedPass pass(_advancing, [this] { Compact(); });
    // Routines started by a step join the list but wait for the next frame.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine& routine = *_routines[i];
        if (!routine.stopped && routine.wake <= now)
            RunStep(routine, now);
    }
}

std::optional<double> RoutineRunner::NextWake() const {
    std::optional<double> next;
    for (const auto& routine : _routines) {
        if (routine->stopped)
            continue;
        if (!next || routine->wake < *next)
            next = routine->wake;
    }
    return next;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(std::count_if(
        _routines.begin(), _routines.end(), [](const auto& routine) { return !routine->stopped; }));
}

void RoutineRunner::Compact() {
    // While a step runs, the list must not move under it.
    if (_advancing > 0)
        return;
    std::erase_if(_routines, [](const auto& routine) { return routine->stopped; });
}

}  // namespace nt
