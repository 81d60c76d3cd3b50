#pragma once
// Per-frame state of the pointer and the keys, as components query it.

#include <array>

#include "base/Vector.h"
#include "engine/platform/Input.h"

namespace nt {

// What went down or up in this frame and what is held. Filled by the frame loop from the
// platform's events; read by components in their Update.
class InputState {
  public:
    // Number of mouse buttons tracked (0 primary, 1 middle, 2 secondary).
    static constexpr int ButtonCount = 3;

    // True when the pointer button went down in this frame.
    bool GetMouseButtonDown(int button) const;
    // True when the pointer button went up in this frame.
    bool GetMouseButtonUp(int button) const;
    // True while the pointer button is held.
    bool GetMouseButton(int button) const;
    // The last known pointer position in canvas pixels.
    Vector2 MousePosition() const { return _position; }
    // True when the key went down in this frame (repeats excluded).
    bool GetKeyDown(KeyCode key) const;
    // True while the key is held.
    bool GetKey(KeyCode key) const;

    // Forgets the transitions of the previous frame; the frame loop calls it first.
    void BeginFrame();
    // Takes in one pointer event of the tracked pointer.
    void OnPointer(const PointerEvent& event);
    // Takes in one key event.
    void OnKey(const KeyEvent& event);

  private:
    static constexpr int KeyCount = 2;
    static bool ValidButton(int button) { return button >= 0 && button < ButtonCount; }

    Vector2 _position;
    std::array<bool, ButtonCount> _held{};
    std::array<bool, ButtonCount> _down{};
    std::array<bool, ButtonCount> _up{};
    std::array<bool, KeyCount> _keyHeld{};
    std::array<bool, KeyCount> _keyDown{};
};

}  // namespace nt
