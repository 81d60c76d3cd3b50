// Browser: the main loop: the page owns the frame, so the game runs one frame per animation
// callback and, when nothing moves, stops asking for callbacks at all until input, a due
// routine or a finished sound wakes it. Only built for WebAssembly.

#pragma once

#include <memory>

#include "engine/platform/FrameStep.h"
#include "platform/sdl/SdlPlatform.h"

namespace nt {

// Everything one run of the game owns, kept alive for as long as the page shows it.
class IWebRun {
  public:
    virtual ~IWebRun() = default;
    virtual IFrameStep& Game() = 0;
    virtual SdlPlatform& Platform() = 0;
};

// Hands `run` to the browser's main loop and returns at once; the run then lives as long as
// the page. The saved progress is copied to the browser's storage after every frame that
// wrote it and when the page is hidden or left.
void StartWebLoop(std::unique_ptr<IWebRun> run);

}  // namespace nt
