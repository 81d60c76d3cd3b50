#include "engine/input/InputState.h"

#include <cstddef>

namespace nt {

namespace {

std::size_t KeyIndex(KeyCode key) {
    return key == KeyCode::Back ? 0 : 1;
}

}  // namespace

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && _down[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && _up[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && _held[static_cast<std::size_t>(button)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    return _keyDown[KeyIndex(key)];
}

bool InputState::GetKey(KeyCode key) const {
    return _keyHeld[KeyIndex(key)];
}

void InputState::BeginFrame() {
    _down.fill(false);
    _up.fill(false);
    _keyDown.fill(false);
}

void InputState::OnPointer(const PointerEvent& event) {
    _position = event.position;
    if (!ValidButton(event.button))
        return;
    const auto button = static_cast<std::size_t>(event.button);
    switch (event.type) {
        case PointerEvent::Type::Down:
            _down[button] = true;
            _held[button] = true;
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (_held[button])
                _up[button] = true;
            _held[button] = false;
            break;
        case PointerEvent::Type::Move:
            break;
    }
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
}

}  // namespace nt
