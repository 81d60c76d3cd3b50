/*
 * Carries one pointer gesture from press to release and delivers it to components by hit test.
 * Press tests the scene tree once, then walks up from the hit object to fix separate press, click
 * and drag targets, which later events reuse instead of searching again. Move updates the shared
 * event data and starts or continues a drag; Release sends the closing calls and clears the state.
 * Handlers receive that shared data by reference, so it must stay filled until the last of them
 * has returned.
 */
#include "engine/input/PointerDispatcher.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"

namespace nt {

namespace {

// An event trigger takes only the event types it has entries for.
template <typename Handler>
bool Takes(const Component& component, EventTriggerType type) {
    if (!component.enabled)
        return false;
    // Checked before the interface cast, so that a trigger answers for the single event type
    // rather than for the interfaces it implements.
    if (const auto* trigger = dynamic_cast<const EventTrigger*>(&component)) {
        return trigger->Listens(type);
    }
    return dynamic_cast<const Handler*>(&component) != nullptr;
}

template <typename Handler>
bool HasHandler(const SceneObject& object, EventTriggerType type) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (Takes<Handler>(object.GetComponentAt(i), type))
            return true;
    }
    return false;
}

// The first object from `start` up through its ancestors with a handler of the kind.
template <typename Handler>
SceneObject* FindHandler(SceneObject* start, EventTriggerType type) {
    // A null start gives null, so a press that hits nothing leaves every target empty.
    for (SceneObject* object = start; object != nullptr; object = object->Parent()) {
        if (HasHandler<Handler>(*object, type))
            return object;
    }
    return nullptr;
}

// Calls `call` on every handler of the kind on `object`, in the order they were added.
template <typename Handler, typename Call>
void Send(SceneObject* object, EventTriggerType type, const Call& call) {
    if (object == nullptr)
        return;
    // Handlers are collected before the first call, so one that adds components does not disturb
    // the loop. One disabled by an earlier handler in the same round is still called.
    std::vector<Handler*> handlers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (Takes<Handler>(component, type))
            handlers.push_back(dynamic_cast<Handler*>(&component));
    }
    for (Handler* handler : handlers)
        call(*handler);
}

// Only images stop the pointer. An object with handlers but no such image is reached through a
// child that has one.
bool CatchesPointer(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* image = dynamic_cast<const Image*>(&object.GetComponentAt(i));
        if (image != nullptr && image->enabled && image->raycastTarget)
            return true;
    }
    return false;
}

// Later in drawing order is on top, so the last hit found wins.
void RaycastInto(SceneObject& object, Vector2 point, SceneObject*& topmost) {
    // The parent is tested before its children, and a miss does not skip them: a child reaching
    // outside its parent's rectangle can still be hit. If child 0, its own child and child 1 all
    // contain the point, child 1 wins.
    if (CatchesPointer(object) && object.ContainsWorldPoint(point))
        topmost = &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        RaycastInto(object.GetChild(i), point, topmost);
    }
}

bool InSubtree(const SceneObject* object, const SceneObject& root) {
    return object != nullptr && object->IsSelfOrDescendantOf(root);
}

}  // namespace

SceneObject* PointerDispatcher::Raycast(Vector2 point) const {
    SceneObject* topmost = nullptr;
    RaycastInto(_root, point, topmost);
    return topmost;
}

bool PointerDispatcher::Accepts(const PointerEvent& event) const {
    // The id alone is not enough: the mouse uses 0, and a finger may carry the same number.
    const bool ours =
        _tracked && _tracked->id == event.pointerId && _tracked->source == event.source;
    switch (event.type) {
        case PointerEvent::Type::Down:
            return !_tracked && event.button == 0;
        case PointerEvent::Type::Move:
            return ours;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            // Letting go of another mouse button during the gesture does not end it.
            return ours && event.button == _data.button;
    }
    return false;
}

void PointerDispatcher::Dispatch(const PointerEvent& event) {
    if (!Accepts(event))
        return;
    switch (event.type) {
        case PointerEvent::Type::Down:
            Press(event);
            break;
        case PointerEvent::Type::Move:
            Move(event);
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            Release(event, event.type == PointerEvent::Type::Cancel);
            break;
    }
}

void PointerDispatcher::Press(const PointerEvent& event) {
    _tracked = Pointer{event.pointerId, event.source};
    _data = PointerEventData{};
    _data.position = event.position;
    _data.pressPosition = event.position;
    _data.button = event.button;
    _data.hitObject = Raycast(event.position);
    // Each search climbs on its own, so the targets may differ: a button inside a draggable panel
    // can take the press and click while the panel takes the drag.
    _pressTarget = FindHandler<IPointerDownHandler>(_data.hitObject, EventTriggerType::PointerDown);
    _clickTarget =
        FindHandler<IPointerClickHandler>(_data.hitObject, EventTriggerType::PointerClick);
    // Any of the three drag handlers makes an object draggable.
    _dragTarget = FindHandler<IDragHandler>(_data.hitObject, EventTriggerType::Drag);
    // The fallbacks run only when the whole chain lacks the previous kind, so a distant drag
    // handler wins over a nearer object that handles only the beginning.
    if (_dragTarget == nullptr) {
        _dragTarget = FindHandler<IBeginDragHandler>(_data.hitObject, EventTriggerType::BeginDrag);
    }
    if (_dragTarget == nullptr) {
        _dragTarget = FindHandler<IEndDragHandler>(_data.hitObject, EventTriggerType::EndDrag);
    }
    // The release goes where the press went; an object with only an up handler takes both.
    if (_pressTarget == nullptr) {
        _pressTarget = FindHandler<IPointerUpHandler>(_data.hitObject, EventTriggerType::PointerUp);
    }
    // Sends nothing when the target came from the up-handler search, since no object in the chain
    // then takes the press.
    Send<IPointerDownHandler>(_pressTarget, EventTriggerType::PointerDown,
                              [this](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void PointerDispatcher::Move(const PointerEvent& event) {
    _data.position = event.position;
    _data.hitObject = Raycast(event.position);
    // Distance is measured straight from the press and must exceed the threshold: with 10, a move
    // of (6, 8) is exactly 10 and starts nothing, (6, 9) does. Coming back closer does not end the
    // drag.
    if (!_data.dragging && _dragTarget != nullptr &&
        (event.position - _data.pressPosition).Length() > dragThreshold) {
        _data.dragging = true;
        _data.pointerDrag = _dragTarget;
        Send<IBeginDragHandler>(_dragTarget, EventTriggerType::BeginDrag,
                                [this](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
    }
    // Tested afresh because OnBeginDrag may lead to Forget, which ends the drag.
    if (_data.dragging) {
        Send<IDragHandler>(_dragTarget, EventTriggerType::Drag,
                           [this](IDragHandler& h) { h.OnDrag(_data); });
    }
}

void PointerDispatcher::Release(const PointerEvent& event, bool cancelled) {
    _data.position = event.position;
    _data.hitObject = Raycast(event.position);
    // Handlers may destroy objects, which clears these fields; work from copies.
    SceneObject* const pressed = _pressTarget;
    SceneObject* const clicked = _clickTarget;
    SceneObject* const dragged = _dragTarget;
    const bool wasDragging = _data.dragging;
    _tracked.reset();
    _pressTarget = _clickTarget = _dragTarget = nullptr;

    Send<IPointerUpHandler>(pressed, EventTriggerType::PointerUp,
                            [this](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    // Compares the click targets, not the hit objects: pressing one child of a button and
    // releasing on another still clicks. Without a drag target, wandering off and returning clicks
    // too.
    if (!cancelled && !wasDragging && clicked != nullptr &&
        FindHandler<IPointerClickHandler>(_data.hitObject, EventTriggerType::PointerClick) ==
            clicked) {
        Send<IPointerClickHandler>(clicked, EventTriggerType::PointerClick,
                                   [this](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    }
    if (wasDragging) {
        if (!cancelled) {
            // The search starts at whatever is topmost now, which can be the dragged object itself
            // if its image still catches the pointer.
            SceneObject* target =
                FindHandler<IDropHandler>(_data.hitObject, EventTriggerType::Drop);
            Send<IDropHandler>(target, EventTriggerType::Drop,
                               [this](IDropHandler& h) { h.OnDrop(_data); });
        }
        Send<IEndDragHandler>(dragged, EventTriggerType::EndDrag,
                              [this](IEndDragHandler& h) { h.OnEndDrag(_data); });
    }
    // Last, because the handlers above read this data; it also drops the object pointers.
    _data = PointerEventData{};
}

void PointerDispatcher::Forget(const SceneObject& object) {
    if (InSubtree(_pressTarget, object))
        _pressTarget = nullptr;
    if (InSubtree(_clickTarget, object))
        _clickTarget = nullptr;
    // The drag flag goes with its target, so no further drag, drop or end call follows. The
    // pointer stays tracked, and others are still ignored until it is released.
    if (InSubtree(_dragTarget, object)) {
        _dragTarget = nullptr;
        _data.pointerDrag = nullptr;
        _data.dragging = false;
    }
    if (InSubtree(_data.hitObject, object))
        _data.hitObject = nullptr;
}

}  // namespace nt
