// Desktop: plays an automation script as real SDL input events, timed against the frame clock.

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

struct _SDL_Joystick;
using SDL_Joystick = struct _SDL_Joystick;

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
        PadConnect,
        PadDisconnect,
        PadButtonDown,
        PadButtonUp,
        PadStick,
        Screenshot,
        Quit
    };
    Kind kind = Kind::Quit;
    double delay = 0.0;
    // Window point of mouse and finger actions; the stick's position.
    Vector2 position;
    // Key chord, controller button or screenshot file.
    std::string text;
};

// How long a tap or a key is held, so press and release arrive in different frames.
inline constexpr double ScriptPressSeconds = 0.05;
// Time between the motion events of a scripted drag (one per frame at 60 Hz).
inline constexpr double ScriptDragStepSeconds = 1.0 / 60.0;

// The SDL-level actions of a script, made one at a time as they are played, so a long drag
// holds no memory for its motions. A touch also yields the mouse events SDL makes up from a
// touch on real hardware (marked as coming from touch), so scripts exercise their filtering.
class ScriptActions {
  public:
    explicit ScriptActions(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    // The next action; none after the last.
    std::optional<ScriptAction> Next();

  private:
    // The action of the current command numbered `_step`, then on to the next step.
    ScriptAction Step(ScriptAction::Kind kind, double delay, Vector2 position, bool last);

    std::vector<ScriptCommand> _commands;
    std::size_t _command = 0;
    // Actions already made of the current command.
    int _step = 0;
    // Waits since the last action, added up.
    double _pending = 0.0;
};

// Every action of a script at once, for looking at in tests.
std::vector<ScriptAction> ExpandScript(const std::vector<ScriptCommand>& commands);

// Pushes the actions of a script into SDL's queue when they fall due. The game controller is
// a virtual joystick that SDL's game controller layer reports like a plugged-in pad, so the
// game's own controller handling is what the script exercises. Waits are measured from
// the previous action, and a screenshot holds the script until its frame has been saved, so a
// slow frame never squeezes the script's timing.
class ScriptPlayer {
  public:
    // Plays `commands` into `window`'s event queue; screenshots through `renderer`.
    ScriptPlayer(std::vector<ScriptCommand> commands, SdlWindow& window, SdlRenderer& renderer,
                 ILog& log);
    // Unplugs a controller the script left plugged in.
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Delivers the actions due at `now` (seconds of the frame clock), at most a bounded batch
    // per call so a run of actions without waits cannot hold up the frame or a quit; the first
    // call starts the script's time.
    void Advance(double now);
    // Seconds from `now` until the next action is due; negative when the script is done.
    double SecondsUntilNext(double now) const;
    // Steps that failed: screenshots that failed or timed out, and controller steps the game
    // could not be given.
    int Failures() const;

  private:
    void Deliver(const ScriptAction& action, double now);
    void ConnectPad();
    void DisconnectPad();
    // Sets the virtual pad's controls; a script line without a plugged-in pad is a failure.
    void DrivePad(const ScriptAction& action);
    // A step that could not be played: said once, and the rest of the script is dropped and
    // the game asked to quit, so the run ends at once with the failure in its status.
    void Abandon(const std::string& problem);

    ScriptActions _actions;
    // The action due next; none when the script is done.
    std::optional<ScriptAction> _next;
    // The screenshot being waited for, named when it times out.
    std::string _screenshot;
    SdlWindow& _window;
    SdlRenderer& _renderer;
    ILog& _log;
    bool _started = false;
    double _lastTime = 0.0;
    bool _waitingForScreenshot = false;
    double _screenshotDeadline = 0.0;
    int _timeouts = 0;
    // Actions the game could not be given (a controller SDL would not make, or none plugged in).
    int _padFailures = 0;
    // The plugged-in virtual controller, opened to set its state; null while none is.
    SDL_Joystick* _pad = nullptr;
};

}  // namespace nt
