// Desktop: the code of DesktopLoop.h.
#include "platform/sdl/DesktopLoop.h"

#include <algorithm>
#include <cstdint>

namespace nt {

namespace {

constexpr double FramePeriodSeconds = 1.0 / 60.0;
// After an event, frames that show nothing follow each other this quickly, at most so many.
constexpr double QuickPeriodSeconds = 0.002;
constexpr int MaxQuickFrames = 8;

// The earlier of two moments in seconds from now, negative meaning never.
double Earliest(double a, double b) {
    if (a < 0.0)
        return b;
    return b < 0.0 ? a : std::min(a, b);
}

// Seconds to sleep after a frame: `gameDue` (negative = until an event) combined with the
// script's `scriptDue` (negative = none) so the earlier wins; a frame wanted at once is paced
// to `framePeriod` after `frameStart`, measured against `now`.
double SleepSeconds(double gameDue, double scriptDue, double now, double frameStart,
                    double framePeriod) {
    const double due = Earliest(gameDue, scriptDue);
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
    // After an event, frames that showed nothing need no full pacing: a tap's press and
    // release take a frame each, and the animation they start takes its first step in the
    // frame after; those come a couple of milliseconds apart instead of a frame period, so
    // the tap's first changed picture is out within the frame. Only a few in a row after each
    // wait for an event, so that a game asking for frames that draw nothing still runs at
    // the frame rate.
    int quick = 0;
    double sleep = 0.0;
    for (;;) {
        // A wait longer than a frame (for an event, or for a moment something is due, such as
        // the sound device's closing) is not the pacing of frames in a row: what follows it is
        // an event's few quick frames.
        if (sleep < 0.0 || sleep >= FramePeriodSeconds)
            quick = 0;
        const double frameStart = clock.NowSeconds();
        const std::uint64_t presented = platform.Renderer().FramesPresented();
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
        platform.TickAudio();

        const double now = clock.NowSeconds();
        double scriptDue = -1.0;
        if (options.script != nullptr) {
            options.script->Advance(now);  // a screenshot may have been saved in the frame
            scriptDue = options.script->SecondsUntilNext(now);
        }
        const bool showed = platform.Renderer().FramesPresented() != presented;
        quick = showed ? MaxQuickFrames + 1 : quick + 1;
        const double period = quick <= MaxQuickFrames ? QuickPeriodSeconds : FramePeriodSeconds;
        const double due = Earliest(game.SecondsUntilDue(), platform.Audio().SecondsUntilDue());
        sleep = SleepSeconds(due, scriptDue, now, frameStart, period);
        platform.Events().Wait(sleep);
    }
    const int failures = options.script != nullptr ? options.script->Failures() : 0;
    return failures == 0 ? 0 : 1;
}

}  // namespace nt
