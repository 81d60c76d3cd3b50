#pragma once
// Plays an automation script as real SDL input events, timed against the frame clock.

#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace nt {

// One SDL event (or screenshot) the player will deliver, `delay` seconds after the one
// before it.
struct ScriptAction {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        FingerDown,
        FingerUp,
        KeyDown,
        KeyUp,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    double delay = 0.0;
    // Window point of mouse and finger actions.
    Vector2 position;
    // Key name or screenshot file.
    std::string text;
};

// How long a tap or a key is held, so press and release arrive in different frames.
inline constexpr double ScriptPressSeconds = 0.05;
// Time between the motion events of a scripted drag (one per frame at 60 Hz).
inline constexpr double ScriptDragStepSeconds = 1.0 / 60.0;

// The SDL-level actions of a script. A touch also yields the mouse events SDL makes up from a
// touch on real hardware (marked as coming from touch), so scripts exercise their filtering.
std::vector<ScriptAction> ExpandScript(const std::vector<ScriptCommand>& commands);

// Pushes the actions of a script into SDL's queue when they fall due. Waits are measured from
// the previous action, and a screenshot holds the script until its frame has been saved, so a
// slow frame never squeezes the script's timing.
class ScriptPlayer {
  public:
    // Plays `commands` into `window`'s event queue; screenshots through `renderer`.
    ScriptPlayer(const std::vector<ScriptCommand>& commands, SdlWindow& window,
                 SdlRenderer& renderer, ILog& log);

    // Delivers every action due at `now` (seconds of the frame clock); the first call starts
    // the script's time.
    void Advance(double now);
    // Seconds from `now` until the next action is due; negative when the script is done.
    double SecondsUntilNext(double now) const;
    // Screenshots that failed or timed out.
    int Failures() const;

  private:
    void Deliver(const ScriptAction& action, double now);

    std::vector<ScriptAction> _actions;
    SdlWindow& _window;
    SdlRenderer& _renderer;
    ILog& _log;
    std::size_t _next = 0;
    bool _started = false;
    double _lastTime = 0.0;
    bool _waitingForScreenshot = false;
    double _screenshotDeadline = 0.0;
    int _timeouts = 0;
};

}  // namespace nt
