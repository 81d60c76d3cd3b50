// Desktop: the code of ScriptPlayer.h.
#include "platform/sdl/ScriptPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/SdlUserEvents.h"

namespace nt {

namespace {

// Scripted fingers belong to a touch device of their own.
constexpr SDL_TouchID ScriptTouchId = 1;
constexpr SDL_FingerID ScriptFingerId = 0;
// A frame that does not come within this time after a screenshot was asked for is a fault.
constexpr double ScreenshotTimeoutSeconds = 5.0;
// Actions without waits between them are delivered this many per frame at most.
constexpr int MaxActionsPerAdvance = 64;

using Kind = ScriptAction::Kind;

// The action carries the command's text, since key, controller and screenshot steps are only
// interpreted at delivery.
ScriptAction Action(Kind kind, double delay, Vector2 position, const ScriptCommand& command) {
    return ScriptAction{kind, delay, position, command.text};
}

// Serves both the mouse and the mouse event that goes with a finger; `which` lets a receiver tell
// them apart. Any kind other than MouseUp counts as a press, so callers must pass one of the two
// button kinds.
void PushMouseButton(const ScriptAction& action, Uint32 windowId, bool fromTouch) {
    SDL_Event e{};
    e.type = action.kind == Kind::MouseUp ? SDL_MOUSEBUTTONUP : SDL_MOUSEBUTTONDOWN;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = windowId;
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = action.kind == Kind::MouseUp ? SDL_RELEASED : SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(action.position.x));
    e.button.y = static_cast<Sint32>(std::lround(action.position.y));
    SDL_PushEvent(&e);
}

void PushMouseMotion(const ScriptAction& action, Uint32 windowId) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = windowId;
    e.motion.which = 0;
    // The left button is reported as held because moves come only from a drag, between its press
    // and its release.
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(std::lround(action.position.x));
    e.motion.y = static_cast<Sint32>(std::lround(action.position.y));
    SDL_PushEvent(&e);
}

void PushFinger(const ScriptAction& action, Uint32 windowId, Vector2 windowSize) {
    SDL_Event e{};
    e.type = action.kind == Kind::FingerUp ? SDL_FINGERUP : SDL_FINGERDOWN;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = ScriptTouchId;
    e.tfinger.fingerId = ScriptFingerId;
    // SDL gives finger positions as fractions of the window: x = 200 in a window 800 wide becomes
    // 0.25. The size test avoids a division by zero.
    e.tfinger.x = windowSize.x > 0.0f ? action.position.x / windowSize.x : 0.0f;
    e.tfinger.y = windowSize.y > 0.0f ? action.position.y / windowSize.y : 0.0f;
    e.tfinger.pressure = action.kind == Kind::FingerUp ? 0.0f : 1.0f;
    e.tfinger.windowID = windowId;
    SDL_PushEvent(&e);
}

void PushKey(const ScriptAction& action, Uint32 windowId) {
    const KeyChord chord = ParseKeyChord(action.text).value_or(KeyChord{});
    SDL_Keycode key = SDLK_UNKNOWN;
    if (chord.key == "back") {
        key = SDLK_AC_BACK;
    } else if (chord.key == "escape") {
        key = SDLK_ESCAPE;
    } else {
        key = SDL_GetKeyFromName(chord.key.c_str());
    }
    SDL_Event e{};
    e.type = action.kind == Kind::KeyUp ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = windowId;
    e.key.state = action.kind == Kind::KeyUp ? SDL_RELEASED : SDL_PRESSED;
    e.key.keysym.sym = key;
    // The scancode is derived from the key under the current keyboard layout, so handlers that
    // read either field agree.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifiers go into the event itself: SDL's own modifier state only follows real keys.
    e.key.keysym.mod =
        static_cast<Uint16>((chord.ctrl ? KMOD_LCTRL : 0) | (chord.shift ? KMOD_LSHIFT : 0));
    SDL_PushEvent(&e);
}

Sint16 AxisValue(float value) {
    // Maps -1 to 1 onto -32767 to 32767: 0.5 gives 16383.5, rounded to 16384. Clamping first keeps
    // the result inside Sint16.
    return static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    e.quit.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

// The device index SDL now gives the joystick, which changes as others come and go.
int DeviceIndexOf(SDL_Joystick* joystick) {
    // The instance id stays fixed while the device is connected, so it can be searched for among
    // the changing indices; -1 means SDL no longer lists the device.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id)
            return index;
    }
    return -1;
}

}  // namespace

// Expands the commands lazily, one action per call. _command is the command being expanded and
// _step the position inside it; Step advances both. A wait yields no action: its seconds gather in
// _pending and become the delay of the next one, so "wait 1", "wait 2" and a tap give a press with
// delay 3. Waits at the very end yield nothing.
std::optional<ScriptAction> ScriptActions::Next() {
    using CommandKind = ScriptCommand::Kind;
    while (_command < _commands.size()) {
        const ScriptCommand& c = _commands[_command];
        switch (c.kind) {
            case CommandKind::Wait:
                _pending += c.seconds;
                ++_command;
                continue;
            case CommandKind::Tap:
                // The press takes the gathered waits as its delay; the release follows after the
                // fixed press time.
                return _step == 0 ? Step(Kind::MouseDown, _pending, c.from, false)
                                  : Step(Kind::MouseUp, ScriptPressSeconds, c.from, true);
            case CommandKind::Touch:
                return _step == 0 ? Step(Kind::FingerDown, _pending, c.from, false)
                                  : Step(Kind::FingerUp, ScriptPressSeconds, c.from, true);
            case CommandKind::Drag: {
                // At least one step is kept, so a drag of zero seconds still moves to its end and
                // the divisions below never divide by zero.
                const int steps =
                    std::max(1, static_cast<int>(std::lround(c.seconds / ScriptDragStepSeconds)));
                if (_step == 0)
                    return Step(Kind::MouseDown, _pending, c.from, false);
                // _step is 0 for the press, 1 to `steps` for the moves and `steps` + 1 for the
                // release. With 4 steps, t is 0.25, 0.5, 0.75 and 1, so the last move lands on
                // c.to and the release follows there without delay. The moves share c.seconds
                // equally.
                if (_step > steps)
                    return Step(Kind::MouseUp, 0.0, c.to, true);
                const float t = static_cast<float>(_step) / static_cast<float>(steps);
                return Step(Kind::MouseMove, c.seconds / steps, c.from + (c.to - c.from) * t,
                            false);
            }
            case CommandKind::Key:
                return _step == 0 ? Step(Kind::KeyDown, _pending, {}, false)
                                  : Step(Kind::KeyUp, ScriptPressSeconds, {}, true);
            case CommandKind::Pad:
                // Plugging in and unplugging are complete in one action, while a button needs a
                // press and a release.
                if (c.text == "connect")
                    return Step(Kind::PadConnect, _pending, {}, true);
                if (c.text == "disconnect")
                    return Step(Kind::PadDisconnect, _pending, {}, true);
                return _step == 0 ? Step(Kind::PadButtonDown, _pending, {}, false)
                                  : Step(Kind::PadButtonUp, ScriptPressSeconds, {}, true);
            // The delay of the second action is the time the stick is held: "stick 1 0 2" centres
            // it two seconds after the lean.
            case CommandKind::Stick:
                // Leant, then back at rest.
                return _step == 0 ? Step(Kind::PadStick, _pending, c.from, false)
                                  : Step(Kind::PadStick, c.seconds, {}, true);
            case CommandKind::Screenshot:
                return Step(Kind::Screenshot, _pending, {}, true);
            case CommandKind::Quit:
                return Step(Kind::Quit, _pending, {}, true);
        }
    }
    return std::nullopt;
}

// The action must be built first, because advancing _command would make it take its text from the
// wrong command. Clearing _pending makes each gathered wait count once. `last` moves on to the
// next command; otherwise the same command continues with its next step.
ScriptAction ScriptActions::Step(Kind kind, double delay, Vector2 position, bool last) {
    ScriptAction action = Action(kind, delay, position, _commands[_command]);
    _pending = 0.0;
    if (last) {
        ++_command;
        _step = 0;
    } else {
        ++_step;
    }
    return action;
}

// Drains the same generator the player uses, so the list has the order and delays of a played
// script.
std::vector<ScriptAction> ExpandScript(const std::vector<ScriptCommand>& commands) {
    ScriptActions stream(commands);
    std::vector<ScriptAction> actions;
    while (auto action = stream.Next())
        actions.push_back(std::move(*action));
    return actions;
}

// _next is filled from _actions, so _actions has to be declared before it in the class: members
// are initialised in declaration order, whatever the order of this list.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, SdlWindow& window,
                           SdlRenderer& renderer, ILog& log)
    : _actions(std::move(commands)),
      _next(_actions.Next()),
      _window(window),
      _renderer(renderer),
      _log(log) {}

// Mouse, finger, key and quit actions become events in SDL's queue, so the game sees them when it
// next reads events, not during this call. `now` matters only for the screenshot deadline.
void ScriptPlayer::Deliver(const ScriptAction& action, double now) {
    const Uint32 windowId = _window.Id();
    switch (action.kind) {
        case Kind::MouseDown:
        case Kind::MouseUp:
            PushMouseButton(action, windowId, false);
            // The moment a tap reaches the game, for measurements of what follows it.
            _log.Info(action.kind == Kind::MouseDown ? "script: press" : "script: release");
            break;
        case Kind::MouseMove:
            PushMouseMotion(action, windowId);
            break;
        case Kind::FingerDown:
        case Kind::FingerUp: {
            PushFinger(action, windowId, _window.Transform().windowSize);
            // What SDL itself adds for a real touch unless told not to.
            ScriptAction mouse = action;
            mouse.kind = action.kind == Kind::FingerUp ? Kind::MouseUp : Kind::MouseDown;
            PushMouseButton(mouse, windowId, true);
            break;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            PushKey(action, windowId);
            break;
        case Kind::PadConnect:
            ConnectPad();
            break;
        case Kind::PadDisconnect:
            DisconnectPad();
            break;
        case Kind::PadButtonDown:
        case Kind::PadButtonUp:
        case Kind::PadStick:
            DrivePad(action);
            break;
        case Kind::Screenshot:
            _renderer.RequestScreenshot(action.text);
            _screenshot = action.text;
            PushUserEvent(RedrawEventType());
            // Holds back every later action in Advance until the request is no longer pending or
            // its deadline passes, so a "quit" on the next line cannot overtake the picture.
            _waitingForScreenshot = true;
            _screenshotDeadline = now + ScreenshotTimeoutSeconds;
            break;
        case Kind::Quit:
            PushQuit();
            break;
    }
}

// Unplugs a controller the script left connected. This calls SDL, so the player must be destroyed
// before SDL is shut down.
ScriptPlayer::~ScriptPlayer() {
    DisconnectPad();
}

void ScriptPlayer::ConnectPad() {
    // Connecting again while a controller is plugged in changes nothing.
    if (_pad != nullptr)
        return;
    // SDL drops controller presses while no window of the game has the keyboard focus, and a
    // window on the dummy video driver of headless runs never gets it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc pad;
    SDL_zero(pad);
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // With every button and axis present, SDL maps joystick button n to controller button n.
    pad.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    // One bit for each axis: with SDL's six axes this is (1 << 6) - 1 = 63.
    pad.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    pad.name = "Script controller";
    const int index = SDL_JoystickAttachVirtualEx(&pad);
    // A failed attach gives a negative index. That and a failed open both leave _pad null, so one
    // test below covers the two.
    _pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    if (_pad == nullptr)
        Abandon(std::string("no virtual controller: ") + SDL_GetError());
}

// Ends the script for good: Advance delivers nothing once _next is empty. The quit event then asks
// the game to close, and the counted failure shows in Failures.
void ScriptPlayer::Abandon(const std::string& problem) {
    ++_padFailures;
    _log.Error("script: " + problem + "; the script stops here");
    // What follows was written for a game the failed step would have moved on.
    _next.reset();
    PushQuit();
}

void ScriptPlayer::DisconnectPad() {
    if (_pad == nullptr)
        return;
    // The index has to be found before the close, since the instance id is read through the open
    // handle. It is looked up anew because it may have changed since ConnectPad.
    const int index = DeviceIndexOf(_pad);
    SDL_JoystickClose(_pad);
    _pad = nullptr;
    if (index >= 0)
        SDL_JoystickDetachVirtual(index);
}

void ScriptPlayer::DrivePad(const ScriptAction& action) {
    // ParseScript already refuses such a script, but the constructor accepts any command list, so
    // the check is repeated at delivery.
    if (_pad == nullptr) {
        const std::string step = action.kind == Kind::PadStick ? "stick" : "pad " + action.text;
        Abandon(step + " without a controller plugged in");
        return;
    }
    // These calls only set the state of the virtual device; SDL turns it into controller events at
    // its next joystick update. A stick therefore stays leant until a later action centres it.
    if (action.kind == Kind::PadStick) {
        SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTX, AxisValue(action.position.x));
        // SDL's y grows downwards.
        SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTY, AxisValue(-action.position.y));
        return;
    }
    SDL_JoystickSetVirtualButton(_pad, SDL_GameControllerGetButtonFromString(action.text.c_str()),
                                 action.kind == Kind::PadButtonDown ? SDL_PRESSED : SDL_RELEASED);
}

// Delivers the actions that are due, up to the cap; what remains waits for the next call. The
// first call starts the clock, so time spent before it does not shorten the first delay.
void ScriptPlayer::Advance(double now) {
    if (!_started) {
        _started = true;
        _lastTime = now;
    }
    for (int delivered = 0; delivered < MaxActionsPerAdvance; ++delivered) {
        if (_waitingForScreenshot) {
            if (_renderer.ScreenshotPending() && now < _screenshotDeadline)
                return;
            // Still pending at this point means the deadline has passed. The timeout is counted
            // and logged, and the script then goes on with its next action.
            if (_renderer.ScreenshotPending()) {
                ++_timeouts;
                _log.Error("script: no frame was drawn for the screenshot " + _screenshot);
                _renderer.RequestScreenshot("");
            }
            _waitingForScreenshot = false;
            // The delay after a screenshot counts from the moment the wait ended, not from the
            // request.
            _lastTime = now;
        }
        // With _lastTime 10.0 and a delay of 0.5 the action is due at 10.5. Delivered late at
        // 10.8, it makes a following delay of 0.5 end at 11.3.
        if (!_next || now < _lastTime + _next->delay)
            return;
        const ScriptAction action = std::move(*_next);
        // The following action is fetched before delivery so that Abandon, called from within
        // Deliver, can drop it. Fetching afterwards would refill _next and the abandoned script
        // would continue.
        _next = _actions.Next();
        // The next delay counts from this delivery, so a late wake-up delays the rest of the
        // script instead of bunching its steps together.
        _lastTime = now;
        Deliver(action, now);
    }
}

// Tells the caller how long it may sleep before calling Advance: 0 means now, and a negative value
// means no action is left. A screenshot wait is tested first, so a script ending in one reports -1
// only after Advance has settled it.
double ScriptPlayer::SecondsUntilNext(double now) const {
    if (_waitingForScreenshot) {
        // The frame that saves the screenshot comes right away; only a fault lets it lapse.
        return _renderer.ScreenshotPending() ? std::max(0.0, _screenshotDeadline - now) : 0.0;
    }
    if (!_next)
        return -1.0;
    // Until the first Advance there is no start time to count from; 0 asks for that call.
    if (!_started)
        return 0.0;
    return std::max(0.0, _lastTime + _next->delay - now);
}

int ScriptPlayer::Failures() const {
    // A picture that could not be saved is counted by the renderer, one whose frame never came by
    // _timeouts.
    return _timeouts + _padFailures + _renderer.FailedScreenshots();
}

}  // namespace nt
