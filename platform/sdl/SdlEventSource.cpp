// Desktop and browser: the code of SdlEventSource.h.
#include "platform/sdl/SdlEventSource.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/sdl/DesktopWindow.h"
#include "platform/sdl/SdlUserEvents.h"

namespace nt {

namespace {

// SDL numbers mouse buttons from 1 (left, middle, right); the engine from 0.
std::optional<int> EngineButton(Uint8 sdlButton) {
    // The side buttons of a mouse have no engine number; Poll drops their events when this gives
    // nothing.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_MIDDLE:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        default:
            return std::nullopt;
    }
}

// A motion event carries a mask of the buttons held, not the one that started the drag. With
// several down the order left, middle, right decides: left and right held together give 0. With
// none of the three held there is no button, and Poll treats the motion as hovering.
std::optional<int> HeldButton(Uint32 state) {
    if ((state & SDL_BUTTON_LMASK) != 0)
        return 0;
    if ((state & SDL_BUTTON_MMASK) != 0)
        return 1;
    if ((state & SDL_BUTTON_RMASK) != 0)
        return 2;
    return std::nullopt;
}

PointerEvent MousePointer(PointerEvent::Type type, int button, Vector2 world) {
    PointerEvent pointer;
    pointer.type = type;
    pointer.pointerId = 0;
    pointer.button = button;
    pointer.source = PointerSource::Mouse;
    pointer.position = world;
    return pointer;
}

// SDL gives a finger's place as a fraction of the window, not in window points like the mouse,
// hence the other conversion: {0.5, 0.5} is the middle of the window at any size. The finger's own
// id is kept, so several touches at once stay apart; each of them counts as button 0.
PointerEvent FingerPointer(PointerEvent::Type type, const SDL_TouchFingerEvent& finger,
                           const CanvasTransform& transform) {
    PointerEvent pointer;
    pointer.type = type;
    pointer.pointerId = static_cast<long long>(finger.fingerId);
    pointer.button = 0;
    pointer.source = PointerSource::Touch;
    pointer.position = transform.NormalizedToWorld({finger.x, finger.y});
    return pointer;
}

Vector2 WindowPoint(Sint32 x, Sint32 y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Closing the window ends the game. A page being left may yet come back from the browser's
// back-forward cache, so there the progress is saved and the game goes on.
#ifdef __EMSCRIPTEN__
constexpr AppEvent::Type LeavingEvent = AppEvent::Type::Background;
#else
constexpr AppEvent::Type LeavingEvent = AppEvent::Type::Quit;
#endif

bool IsBackKey(const SDL_Keysym& key) {
    return key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK ||
           key.scancode == SDL_SCANCODE_AC_BACK;
}

// Whether events other than SDL's poll sentinel are queued. A wait leaves the sentinel at the
// front of the queue, and the first SDL_PollEvent after it then reports an empty queue while
// the events that woke the wait lie behind it.
bool RealEventsQueued() {
    // Two ranges, both ends included, leave out just the sentinel's own number. SDL_HasEvents only
    // looks at the queue and removes nothing.
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) == SDL_TRUE ||
           SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) == SDL_TRUE;
}

KeyCode EngineKey(const SDL_Keysym& key, bool shift) {
    if (IsBackKey(key))
        return KeyCode::Back;
    // SDL's letter codes are the lower-case ASCII values whether or not Shift is down, so one
    // range covers them: "c" is 99, 2 past "a", and gives KeyCode::A + 2. This needs the engine's
    // letters to stay consecutive and in order.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key.sym - SDLK_a));
    switch (key.sym) {
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDLK_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_QUESTION:
            return KeyCode::Question;
        case SDLK_SLASH:
            // SDL names a key by what it types unshifted; "?" is Shift + "/" on most layouts.
            return shift ? KeyCode::Question : KeyCode::Other;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return KeyCode::Other;
    }
}

KeyEvent EngineKeyEvent(const SDL_KeyboardEvent& key) {
    KeyEvent event;
    event.shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    // The Command or Windows key counts as Ctrl, so a Mac's Command shortcuts reach the game as
    // the same chords.
    event.ctrl = (key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
    // Must follow the line that sets shift, which decides whether "/" becomes Question.
    event.key = EngineKey(key.keysym, event.shift);
    event.down = key.type == SDL_KEYDOWN;
    event.repeat = key.repeat != 0;
    return event;
}

}  // namespace

// Hands out one event per call; the caller repeats until it gets false, which ends the batch. In
// the switch, `break` swallows an event and goes on to the next one, while `return true` delivers
// `out`. On false, `out` is left as it was.
bool SdlEventSource::Poll(PlatformEvent& out) {
    if (!_inBatch) {
        // Once per batch, before its first event, however many events the batch holds.
        _gamepads.Update();
        _inBatch = true;
    }
    SDL_Event e;
    // The second poll runs only when the first reported an empty queue with real events behind the
    // sentinel; it fetches the first of those. Without it the batch would end early and leave them
    // for a later one.
    while (SDL_PollEvent(&e) != 0 || (RealEventsQueued() && SDL_PollEvent(&e) != 0)) {
        const CanvasTransform& transform = _window.Transform();
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL's mouse copy of a touch; the finger event itself is delivered.
                if (e.button.which == SDL_TOUCH_MOUSEID)
                    break;
                const auto button = EngineButton(e.button.button);
                if (!button)
                    break;
                const auto type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down
                                                                : PointerEvent::Type::Up;
                out = MousePointer(type, *button,
                                   transform.WindowToWorld(WindowPoint(e.button.x, e.button.y)));
                return true;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                // Hovering means nothing to the game; only drags are delivered, which also
                // keeps a resting mouse from costing frames.
                const auto button = HeldButton(e.motion.state);
                if (!button)
                    break;
                out = MousePointer(PointerEvent::Type::Move, *button,
                                   transform.WindowToWorld(WindowPoint(e.motion.x, e.motion.y)));
                return true;
            }
            case SDL_FINGERDOWN:
                out = FingerPointer(PointerEvent::Type::Down, e.tfinger, transform);
                return true;
            case SDL_FINGERMOTION:
                out = FingerPointer(PointerEvent::Type::Move, e.tfinger, transform);
                return true;
            case SDL_FINGERUP:
                out = FingerPointer(PointerEvent::Type::Up, e.tfinger, transform);
                return true;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The window's own shortcut, not the game's.
                if (IsFullscreenShortcut(e.key.keysym)) {
                    // Only the first press switches. Key repeats would flip the window back and
                    // forth while the keys are held, so they are swallowed, as is a release that
                    // still matches the shortcut.
                    if (e.type == SDL_KEYDOWN && e.key.repeat == 0)
                        _app.SetFullscreen(!_app.IsFullscreen());
                    break;
                }
                out = EngineKeyEvent(e.key);
                return true;
            case SDL_TEXTINPUT:
                out = TextEvent::Of(e.text.text);
                return true;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                if (const auto pad = _gamepads.Convert(e)) {
                    out = *pad;
                    return true;
                }
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for every change of size, whether the user or the program made
                // it. The size is refreshed before the event goes out, so the game handles Resized
                // with the new one.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    _window.RefreshSize();
                    out = AppEvent{AppEvent::Type::Resized};
                    return true;
                }
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    _window.RefreshSize();  // a move to a display of another density
                    out = AppEvent{AppEvent::Type::Redraw};
                    return true;
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                out = AppEvent{AppEvent::Type::Redraw};
                return true;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                // Phones send both; the game needs to save its progress once.
                if (_inBackground)
                    break;
                _inBackground = true;
                out = AppEvent{AppEvent::Type::Background};
                return true;
            // Reported only after a Background that set the flag. Clearing it lets the next move
            // to the background be reported again.
            case SDL_APP_DIDENTERFOREGROUND:
                if (!_inBackground)
                    break;
                _inBackground = false;
                out = AppEvent{AppEvent::Type::Foreground};
                return true;
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                // Needs no platform check here: the browser's Quit does nothing, and LeavingEvent
                // already differs there.
                _app.Quit();
                out = AppEvent{LeavingEvent};
                return true;
            default:
                // User event numbers are handed out at run time, so they cannot be case labels.
                if (e.type == RedrawEventType()) {
                    out = AppEvent{AppEvent::Type::Redraw};
                    return true;
                }
                // Updates at once instead of waiting for the next batch. The notice itself is not
                // passed to the game.
                if (e.type == DevicesChangedEventType()) {
                    _gamepads.DevicesChanged();
                    _gamepads.Update();
                    break;
                }
                break;
        }
    }
    // Lets the next call update the controllers again. A caller that stops before it gets false
    // leaves the batch open, and its next Poll skips that update.
    _inBatch = false;
    return false;
}

// Sleeps until an event is queued or the time is up, and leaves the event for Poll. Zero returns
// at once; a negative, infinite or NaN timeout waits without limit. Controllers may need polling
// meanwhile, so the wait is cut into slices: with PollSeconds at 0.1 and a timeout of 0.25 they
// are about 0.1, 0.1 and 0.05 seconds.
void SdlEventSource::Wait(double timeoutSeconds) {
    if (timeoutSeconds == 0.0)
        return;
    const bool forever = timeoutSeconds < 0.0 || !std::isfinite(timeoutSeconds);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        double slice = _gamepads.PollSeconds();
        if (!forever) {
            // Measured from the start each round, so slices that overrun do not add up to a longer
            // wait.
            const double left =
                timeoutSeconds -
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (left <= 0.0)
                return;
            // A negative slice means no polling is wanted. It has to be replaced, not passed to
            // min, which would keep it and turn a limited wait into an endless one below.
            slice = slice < 0.0 ? left : std::min(slice, left);
        }
        // Reached only for an unlimited wait with no controller to poll, so one blocking call is
        // enough.
        if (slice < 0.0) {
            SDL_WaitEvent(nullptr);
            return;
        }
        // Rounded up so a wait never ends just before the moment it waits for.
        const double ms = std::ceil(slice * 1000.0);
        // A double too large for int must not be cast. Thirty days are 2,592,000,000 ms, above the
        // 2,147,483,647 an int usually holds; the slice is cut to that and the loop waits out the
        // rest.
        const double limit = static_cast<double>(std::numeric_limits<int>::max());
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ms < limit ? ms : limit)) != 0)
            return;
        // The slice ran out without an event. If events are queued after this update the wait is
        // over; otherwise the next slice begins.
        _gamepads.Update();
        if (RealEventsQueued())
            return;
    }
}

}  // namespace nt
