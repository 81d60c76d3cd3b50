#include "platform/null/NullEventSource.h"

namespace nt {

bool NullEventSource::Poll(PlatformEvent& event) {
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
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Pointer(PointerEvent::Type::Move, from + (to - from) * t);
    }
    Pointer(PointerEvent::Type::Up, to);
}

void NullEventSource::Key(KeyCode key) {
    _queue.push_back(KeyEvent{key, true, false});
    _queue.push_back(KeyEvent{key, false, false});
}

}  // namespace nt
