#pragma once
// Events that the platform delivers to the engine, already in engine coordinates.
//
// Engine coordinates: world units are canvas pixels, the origin is the lower-left corner of
// the canvas and y points up. The platform converts from window coordinates at the edge.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <variant>

#include "base/Vector.h"

namespace nt {

// Where a pointer event came from. A touch is never also reported as a mouse event.
enum class PointerSource { Mouse, Touch };

// One pointer going down, moving, going up, or being cancelled (the gesture is abandoned).
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    // Mouse: 0. Touch: the finger's id as the platform numbers it.
    long long pointerId = 0;
    // Mouse button (0 primary, 1 middle, 2 secondary); 0 for touches.
    int button = 0;
    PointerSource source = PointerSource::Mouse;
    Vector2 position;
};

// Keys the game reacts to. Letters are named by what the layout types, not by their place on
// the keyboard, so Ctrl+Z is undo wherever Z is.
enum class KeyCode {
    Back,  // Escape on the desktop, the back button on phones
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,  // either Return or the keypad's Enter
    PageUp,
    PageDown,
    LeftBracket,
    RightBracket,
    F1,
    Question,  // "?", typed with Shift on most layouts
    // Every letter, in the alphabet's order, so that a new key binding needs no new name.
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Backspace,
    Other,
};

// A key going down or up, with the modifiers held at that moment. A key held down repeats
// with `repeat` set.
struct KeyEvent {
    KeyCode key = KeyCode::Other;
    bool down = true;
    bool repeat = false;
    bool shift = false;
    // Control, or the Command key of a Mac (the logo key elsewhere).
    bool ctrl = false;
};

// The buttons of a game controller, named by their place on an Xbox-style pad: A at the
// bottom of the four face buttons, B on the right, X on the left, Y at the top.
enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    // The sticks pressed in.
    LeftStick,
    RightStick,
    Other,
};

// The left stick's two axes; the game steers with no other.
enum class GamepadAxis { LeftX, LeftY, Other };

// A game controller plugged in or out, a button of one going down or up, or its stick moving.
struct GamepadEvent {
    enum class Type { Connected, Disconnected, ButtonDown, ButtonUp, AxisMotion };
    Type type = Type::ButtonDown;
    // Names the controller while it stays plugged in; a controller plugged in again may get
    // another number.
    int pad = 0;
    GamepadButton button = GamepadButton::Other;
    GamepadAxis axis = GamepadAxis::Other;
    // From -1 to 1, rightwards and upwards positive like engine coordinates; 0 at rest.
    float value = 0.0f;
};

// Life-cycle events of the application and its window.
struct AppEvent {
    enum class Type {
        Quit,        // the window was closed or the system asks the app to end
        Background,  // the app goes to the background (phones); progress must be flushed
        Foreground,  // the app came back
        Resized,     // the canvas changed size; read the new size from the renderer
        Redraw,      // the picture was lost or a screenshot is due: draw the next frame
    };
    Type type = Type::Quit;
};

// Text typed on a keyboard, in UTF-8, apart from the keys that typed it (which come as key
// events too): what a field the player types into takes. A few characters at a time, kept in
// the event itself like every other kind, so events copy without allocating.
struct TextEvent {
    static constexpr std::size_t Capacity = 31;
    std::array<char, Capacity + 1> bytes{};

    // At most Capacity bytes of `typed`.
    static TextEvent Of(std::string_view typed) {
        TextEvent event;
        typed.copy(event.bytes.data(), std::min(typed.size(), Capacity));
        return event;
    }
    std::string_view Text() const { return bytes.data(); }
};

using PlatformEvent = std::variant<PointerEvent, KeyEvent, GamepadEvent, AppEvent, TextEvent>;

class IEventSource {
  public:
    virtual ~IEventSource() = default;
    // False when no event is pending.
    virtual bool Poll(PlatformEvent& event) = 0;
    // Blocks until an event is pending or `timeoutSeconds` have passed; a negative timeout
    // waits without limit. Lets the loop sleep while nothing moves.
    virtual void Wait(double timeoutSeconds) = 0;
};

}  // namespace nt
