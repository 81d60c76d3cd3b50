#pragma once
// Turns the pointer events of one pointer into hit tests and handler calls.

#include <cstddef>
#include <optional>

#include "engine/input/PointerHandlers.h"
#include "engine/platform/Input.h"

namespace nt {

class SceneObject;

// Tracks one gesture at a time: the first pointer to go down owns it and other pointers are
// ignored until it is released. Only the primary button makes gestures.
class PointerDispatcher {
  public:
    // How far, in canvas pixels, the pointer must move from the press before a drag begins:
    // a tap with a trembling finger stays a tap.
    float dragThreshold = 10.0f;

    explicit PointerDispatcher(SceneObject& root) : _root(root) {}

    // False for the events this dispatcher ignores: other pointers while one is pressed, moves
    // without a press, presses of other buttons. The frame loop keeps them from the input
    // state as well.
    bool Accepts(const PointerEvent& event) const;
    void Dispatch(const PointerEvent& event);
    // Drops every reference into the subtree of `object`, which is about to go.
    void Forget(const SceneObject& object);

    // The topmost object whose enabled pointer-hit image contains `point`, or null.
    SceneObject* Raycast(Vector2 point) const;

  private:
    struct Pointer {
        long long id;
        PointerSource source;
    };
    void Press(const PointerEvent& event);
    void Move(const PointerEvent& event);
    void Release(const PointerEvent& event, bool cancelled);

    SceneObject& _root;
    std::optional<Pointer> _tracked;
    PointerEventData _data;
    SceneObject* _pressTarget = nullptr;
    SceneObject* _clickTarget = nullptr;
    SceneObject* _dragTarget = nullptr;
};

}  // namespace nt
