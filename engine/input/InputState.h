#pragma once
// Per-frame state of the pointer and the keys, as components query it.

#include <array>

#include "base/Event.h"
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

    // Every key and game controller event as it arrives, repeats included, for components
    // that must see each press: two presses within one frame are two moves of a cursor.
    // Raised by the frame loop while it takes the platform's events, before any Update.
    Event<const KeyEvent&> onKey;
    Event<const GamepadEvent&> onGamepad;
    // Typed text as it arrives, for a field that takes typing.
    Event<const TextEvent&> onText;

    // Forgets the presses of the previous frame; the frame loop calls it first.
    void BeginFrame();
    void OnPointer(const PointerEvent& event);
    // Notes the key for GetKeyDown, then raises onKey.
    void OnKey(const KeyEvent& event);
    void OnGamepad(const GamepadEvent& event) { onGamepad.Raise(event); }
    void OnText(const TextEvent& event) { onText.Raise(event); }

  private:
    static constexpr int KeyCount = static_cast<int>(KeyCode::Other) + 1;
    static bool ValidButton(int button) { return button >= 0 && button < ButtonCount; }

    std::array<bool, ButtonCount> _down{};
    // Held keys, so that the platform's auto-repeat and a second down without an up are no
    // new presses.
    std::array<bool, KeyCount> _keyHeld{};
    std::array<bool, KeyCount> _keyDown{};
};

}  // namespace nt
