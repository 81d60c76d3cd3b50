#pragma once
// Per-frame state of the pointer and the keys, as components query it.

#include <array>

#include "engine/platform/Input.h"

namespace nt {

// What went down in this frame. Filled by the frame loop from the platform's events; read by
// components in their Update.
class InputState {
  public:
    // Mouse buttons tracked: 0 primary, 1 middle, 2 secondary.
    static constexpr int ButtonCount = 3;

    // True when the pointer button went down in this frame.
    bool GetMouseButtonDown(int button) const;
    // True when the key went down in this frame; a key held down does not repeat.
    bool GetKeyDown(KeyCode key) const;

    // Forgets the presses of the previous frame; the frame loop calls it first.
    void BeginFrame();
    void OnPointer(const PointerEvent& event);
    void OnKey(const KeyEvent& event);

  private:
    static constexpr int KeyCount = 2;
    static bool ValidButton(int button) { return button >= 0 && button < ButtonCount; }

    std::array<bool, ButtonCount> _down{};
    // Held keys, so that the platform's auto-repeat and a second down without an up are no
    // new presses.
    std::array<bool, KeyCount> _keyHeld{};
    std::array<bool, KeyCount> _keyDown{};
};

}  // namespace nt
