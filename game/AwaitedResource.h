#pragma once
// Waiting for a resource that is on its way (IResources::Awaited): a page fetches the levels'
// solutions after its first frame, and what reads them shows nothing for them until they are in.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/Resources.h"
#include "engine/anim/Routines.h"

namespace nt {

// Seconds between two looks whether an awaited resource has arrived.
inline constexpr double AwaitedResourcePollSeconds = 0.1;

// A routine's step that looks every AwaitedResourcePollSeconds whether `path` is still
// awaited and, once it is not (it arrived, or will not come), runs `then` and ends.
inline RoutineStep WhenResourceArrives(IResources& resources, std::string path,
                                       std::function<void()> then) {
    return [&resources, path = std::move(path), then = std::move(then)]() -> std::optional<double> {
        if (resources.Awaited(path))
            return AwaitedResourcePollSeconds;
        then();
        return std::nullopt;
    };
}

}  // namespace nt
