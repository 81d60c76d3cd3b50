/*
 * Turns pointer and key events into press flags that last until the next BeginFrame, while the
 * held state of keys carries over between frames.
 */
#include "engine/input/InputState.h"

#include <cstddef>

namespace nt {

namespace {

std::size_t KeyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

}  // namespace

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _down[static_cast<std::size_t>(button)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    // Not range-checked, unlike the buttons: the key must lie within the enumeration.
    return _keyDown[KeyIndex(key)];
}

void InputState::BeginFrame() {
    _down.fill(false);
    // The held flags stay, or a repeated down without an up would count as a new press.
    _keyDown.fill(false);
}

void InputState::OnPointer(const PointerEvent& event) {
    if (event.type == PointerEvent::Type::Down && ValidButton(event.button))
        _down[static_cast<std::size_t>(event.button)] = true;
}

void InputState::OnKey(const KeyEvent& event) {
    const std::size_t key = KeyIndex(event.key);
    if (event.down) {
        if (!event.repeat && !_keyHeld[key])
            _keyDown[key] = true;
        _keyHeld[key] = true;
    } else {
        _keyHeld[key] = false;
    }
    onKey.Raise(event);
}

}  // namespace nt
