#pragma once
// What a platform's main loop drives: one frame at a time.

namespace nt {

// The game as its main loop sees it. A desktop loop calls RunFrame, then sleeps on input for
// at most SecondsUntilDue(); a browser build calls RunFrame from its animation callback.
class IFrameStep {
  public:
    virtual ~IFrameStep() = default;
    // Runs one frame: input, every-frame steps, routines and tweens, deferred destruction,
    // the preferences flush, and drawing when something changed. False once the game ends.
    virtual bool RunFrame() = 0;
    // Seconds until the next frame is needed even without input (a tween or a routine is
    // running, a component asked for frames); negative when the loop may sleep until an event.
    virtual double SecondsUntilDue() const = 0;
};

}  // namespace nt
