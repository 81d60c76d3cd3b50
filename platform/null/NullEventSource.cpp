/*
 * Turns gestures written by a test into single platform events and queues them for Poll, which
 * hands them out first in, first out. The helpers only append to the one queue, so successive
 * calls keep their order and nothing arrives until someone polls.
 */
#include "platform/null/NullEventSource.h"

#include <utility>

namespace nt {

bool NullEventSource::Poll(PlatformEvent& event) {
    // With nothing queued `event` keeps its old value, so the caller must test the result before
    // reading it.
    if (_queue.empty())
        return false;
    event = _queue.front();
    _queue.pop_front();
    return true;
}

void NullEventSource::Pointer(PointerEvent::Type type, Vector2 position) {
    PointerEvent event;
    event.type = type;
    event.position = position;
    _queue.push_back(event);
}

void NullEventSource::Tap(float x, float y) {
    Pointer(PointerEvent::Type::Down, {x, y});
    Pointer(PointerEvent::Type::Up, {x, y});
}

void NullEventSource::Drag(Vector2 from, Vector2 to, int steps) {
    Pointer(PointerEvent::Type::Down, from);
    // Counting from 1 skips `from`, which the press has reported, and ends exactly at t = 1: 4
    // steps give 0.25, 0.5, 0.75 and 1. With 0 steps the loop and its division are skipped.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Pointer(PointerEvent::Type::Move, from + (to - from) * t);
    }
    Pointer(PointerEvent::Type::Up, to);
}

void NullEventSource::Key(KeyCode key, bool shift, bool ctrl) {
    _queue.push_back(KeyEvent{key, true, false, shift, ctrl});
    _queue.push_back(KeyEvent{key, false, false, shift, ctrl});
}

void NullEventSource::PadButton(GamepadButton button, int pad) {
    for (const auto type : {GamepadEvent::Type::ButtonDown, GamepadEvent::Type::ButtonUp}) {
        GamepadEvent event;
        event.type = type;
        event.pad = pad;
        event.button = button;
        _queue.push_back(event);
    }
}

void NullEventSource::PadStick(float x, float y, int pad) {
    for (const auto& [axis, value] : {std::pair{GamepadAxis::LeftX, x}, {GamepadAxis::LeftY, y}}) {
        GamepadEvent event;
        event.type = GamepadEvent::Type::AxisMotion;
        event.pad = pad;
        event.axis = axis;
        event.value = value;
        _queue.push_back(event);
    }
}

void NullEventSource::PadPlugged(bool connected, int pad) {
    GamepadEvent event;
    event.type = connected ? GamepadEvent::Type::Connected : GamepadEvent::Type::Disconnected;
    event.pad = pad;
    _queue.push_back(event);
}

}  // namespace nt
