#include "platform/sdl/DesktopLoop.h"

#include <algorithm>

namespace nt {

namespace {

constexpr double FramePeriodSeconds = 1.0 / 60.0;

// Seconds to sleep after a frame: `gameDue` (negative = until an event) combined with the
// script's `scriptDue` (negative = none) so the earlier wins; a frame wanted at once is paced
// to `framePeriod` after `frameStart`, measured against `now`.
double SleepSeconds(double gameDue, double scriptDue, double now, double frameStart,
                    double framePeriod) {
    double due = gameDue;
    if (scriptDue >= 0.0)
        due = due < 0.0 ? scriptDue : std::min(due, scriptDue);
    if (due < 0.0)
        return -1.0;
    // Never faster than the frame rate, even when the game asks for frames back to back
    // and the display does not pace presents (no vsync, or nothing drawn).
    const double nextFrame = frameStart + framePeriod - now;
    return std::max(due, std::max(0.0, nextFrame));
}

}  // namespace

int RunDesktopLoop(IFrameStep& game, SdlPlatform& platform, const DesktopLoopOptions& options) {
    IClock& clock = platform.Clock();
    bool started = false;
    for (;;) {
        const double frameStart = clock.NowSeconds();
        if (options.script != nullptr)
            options.script->Advance(frameStart);
        if (!game.RunFrame() || platform.App().QuitRequested())
            break;
        if (!started && platform.Renderer().FramesPresented() > 0) {
            if (options.quitAfterFirstFrame)
                break;
            platform.FirstFramePresented();
            started = true;
        }

        const double now = clock.NowSeconds();
        double scriptDue = -1.0;
        if (options.script != nullptr) {
            options.script->Advance(now);  // a screenshot may have been saved in the frame
            scriptDue = options.script->SecondsUntilNext(now);
        }
        const double sleep =
            SleepSeconds(game.SecondsUntilDue(), scriptDue, now, frameStart, FramePeriodSeconds);
        platform.Events().Wait(sleep);
    }
    const int failures = options.script != nullptr ? options.script->Failures() : 0;
    return failures == 0 ? 0 : 1;
}

}  // namespace nt
