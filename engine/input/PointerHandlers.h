#pragma once
// Pointer event data and the handler interfaces a component implements to receive them.
//
// An event goes to the first object, from the object under the pointer up through its
// ancestors, that carries a component implementing the handler; every enabled component of
// that object implementing it receives the event, in the order they were added.

#include "base/Vector.h"

namespace nt {

class SceneObject;

// What a pointer handler learns about the gesture.
struct PointerEventData {
    // Where the pointer is now, in canvas pixels.
    Vector2 position;
    // Where the press happened.
    Vector2 pressPosition;
    // Mouse button of the gesture (0 primary).
    int button = 0;
    // True once the gesture became a drag.
    bool dragging = false;
    // The topmost pointer-hit object under the pointer, or null.
    SceneObject* hitObject = nullptr;
    // The object receiving the drag, or null.
    SceneObject* pointerDrag = nullptr;
};

// Receives the press of the primary pointer button.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    // The pointer went down over this object.
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Receives the release of a press that began on this object.
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    // The press that began here ended (released or cancelled).
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// Receives a click: press and release on the same object without a drag.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    // The object was clicked (tapped).
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// Receives the start of a drag that was pressed on this object.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    // The pointer moved past the drag threshold.
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Receives every move of a drag that was pressed on this object.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    // The pointer moved during the drag (also right after OnBeginDrag).
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

// Receives a drag released over this object (before the dragged object's OnEndDrag).
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    // A drag ended over this object; eventData.pointerDrag is the dragged object.
    virtual void OnDrop(const PointerEventData& eventData) = 0;
};

// Receives the end of a drag that was pressed on this object.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    // The drag ended (released anywhere, or cancelled without a drop).
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace nt
