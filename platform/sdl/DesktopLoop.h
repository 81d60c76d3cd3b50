// Desktop: the main loop: run a frame, then sleep on events until the next one is due.

#pragma once

#include "engine/platform/FrameStep.h"
#include "platform/sdl/ScriptPlayer.h"
#include "platform/sdl/SdlPlatform.h"

namespace nt {

// How the loop ends besides the game quitting.
struct DesktopLoopOptions {
    // Plays this script alongside the game when not null.
    ScriptPlayer* script = nullptr;
    // Ends right after the first presented frame (start-up measurements).
    bool quitAfterFirstFrame = false;
};

// Runs `game` until it ends or the application quits. Idle costs nothing: with no animation
// and no input the loop sleeps in the event queue. Returns 0, or 1 when the script failed.
int RunDesktopLoop(IFrameStep& game, SdlPlatform& platform, const DesktopLoopOptions& options);

}  // namespace nt
