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
// awaited and, once it is not (it arrived, or will not come), runs `then` `framesLater` frames
// after that frame and ends. Two readers of one resource that both have much to do with it can
// so take a frame each instead of one long frame together.
inline RoutineStep WhenResourceArrives(IResources& resources, std::string path,
                                       std::function<void()> then, int framesLater = 0) {
    return [&resources, path = std::move(path), then = std::move(then),
            framesLater]() mutable -> std::optional<double> {
        if (resources.Awaited(path))
            return AwaitedResourcePollSeconds;
        if (framesLater > 0) {
            --framesLater;
            return 0.0;  // the next frame
        }
        then();
        return std::nullopt;
    };
}

}  // namespace nt
