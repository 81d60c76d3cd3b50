#pragma once
// Pointer event data and the handler interfaces a component implements to receive them.
//
// An event goes to the first object, from the object under the pointer up through its
// ancestors, that carries a component implementing the handler; every enabled component of
// that object implementing it receives the event, in the order they were added.

#include "base/Vector.h"

namespace nt {

class SceneObject;

// What a pointer handler learns about the gesture. Positions are in canvas pixels.
struct PointerEventData {
    Vector2 position;
    Vector2 pressPosition;
    // Mouse button of the gesture, 0 primary.
    int button = 0;
    bool dragging = false;
    // The topmost pointer-hit object under the pointer, or null.
    SceneObject* hitObject = nullptr;
    // The object the drag was pressed on, or null.
    SceneObject* pointerDrag = nullptr;
};

// Press and release go to the object the press began on; the release also when the pointer
// has moved away or the gesture was cancelled.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A click is a press and a release on the same object without a drag: a tap.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// A drag goes to the object it was pressed on: its beginning once the pointer passed the drag
// threshold, every move (the first right after the beginning), and its end, wherever it was
// released or when it was cancelled.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// A drop goes to the object under the pointer where a drag was released, before the dragged
// object's OnEndDrag; eventData.pointerDrag is the dragged object.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};

}  // namespace nt
