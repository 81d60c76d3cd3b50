#include "engine/input/InputState.h"

#include <cstddef>

namespace nt {

namespace {

std::size_t KeyIndex(KeyCode key) {
    return key == KeyCode::Back ? 0 : 1;
}

}  // namespace

bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && down_[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && up_[static_cast<std::size_t>(button)];
}

bool InputState::GetMouseButton(int button) const {
    return ValidButton(button) && held_[static_cast<std::size_t>(button)];
}

bool InputState::GetKeyDown(KeyCode key) const {
    return keyDown_[KeyIndex(key)];
}

bool InputState::GetKey(KeyCode key) const {
    return keyHeld_[KeyIndex(key)];
}

void InputState::BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    keyDown_.fill(false);
}

void InputState::OnPointer(const PointerEvent& event) {
    position_ = event.position;
    if (!ValidButton(event.button))
        return;
    const auto button = static_cast<std::size_t>(event.button);
    switch (event.type) {
        case PointerEvent::Type::Down:
            down_[button] = true;
            held_[button] = true;
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            if (held_[button])
                up_[button] = true;
            held_[button] = false;
            break;
        case PointerEvent::Type::Move:
            break;
    }
}

void InputState::OnKey(const KeyEvent& event) {
    const std::size_t key = KeyIndex(event.key);
    if (event.down) {
        if (!event.repeat && !keyHeld_[key])
            keyDown_[key] = true;
        keyHeld_[key] = true;
    } else {
        keyHeld_[key] = false;
    }
}

}  // namespace nt
