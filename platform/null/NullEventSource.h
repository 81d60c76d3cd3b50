#pragma once
// An event queue that tests fill by hand.

#include <cstddef>
#include <deque>
#include <string_view>

#include "engine/platform/Input.h"

namespace nt {

// Injected platform events, handed out in order. The gesture helpers use the mouse (pointer 0,
// button 0); other pointers need a pointer event built by hand.
class NullEventSource : public IEventSource {
  public:
    bool Poll(PlatformEvent& event) override;
    // Never blocks: a test steps the clock itself.
    void Wait(double /*timeoutSeconds*/) override {}

    void Push(const PlatformEvent& event) { _queue.push_back(event); }
    void Pointer(PointerEvent::Type type, Vector2 position);
    // A press and a release at the same point.
    void Tap(float x, float y);
    // A press at `from`, `steps` moves evenly spaced up to `to`, and a release at `to`.
    void Drag(Vector2 from, Vector2 to, int steps);
    // The key going down and up again, with the modifiers held throughout.
    void Key(KeyCode key, bool shift = false, bool ctrl = false);
    // A button of game controller `pad` going down and up again.
    void PadButton(GamepadButton button, int pad = 0);
    // The left stick of `pad` moving to (x, y), one event per axis.
    void PadStick(float x, float y, int pad = 0);
    void PadPlugged(bool connected, int pad = 0);
    void App(AppEvent::Type type) { _queue.push_back(AppEvent{type}); }
    // Text typed on a keyboard.
    void Type(std::string_view text) { _queue.push_back(TextEvent::Of(text)); }

  private:
    std::deque<PlatformEvent> _queue;
};

}  // namespace nt
