#pragma once
// Events that the platform delivers to the engine, already in engine coordinates.
//
// Engine coordinates: world units are canvas pixels, the origin is the lower-left corner of
// the canvas and y points up. The platform converts from window coordinates at the edge.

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

// The keys the game reacts to; every other key is Other.
enum class KeyCode {
    Back,  // Escape on the desktop, the back button on phones
    Other,
};

struct KeyEvent {
    KeyCode key = KeyCode::Other;
    bool down = true;
    bool repeat = false;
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

using PlatformEvent = std::variant<PointerEvent, KeyEvent, AppEvent>;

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
