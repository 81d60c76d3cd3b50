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
    std::vector<Handler*> handlers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->GetComponentAt(i);
        if (Takes<Handler>(component, type))
            handlers.push_back(dynamic_cast<Handler*>(&component));
    }
    for (Handler* handler : handlers)
        call(*handler);
}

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
    if (!object.ActiveSelf())
        return;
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
    RaycastInto(root_, point, topmost);
    return topmost;
}

bool PointerDispatcher::Accepts(const PointerEvent& event) const {
    const bool ours =
        tracked_ && tracked_->id == event.pointerId && tracked_->source == event.source;
    switch (event.type) {
        case PointerEvent::Type::Down:
            return !tracked_ && event.button == 0;
        case PointerEvent::Type::Move:
            // Hover moves of a free mouse only update the position.
            return ours || !tracked_;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            return ours && event.button == data_.button;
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
            if (tracked_)
                Move(event);
            break;
        case PointerEvent::Type::Up:
        case PointerEvent::Type::Cancel:
            Release(event, event.type == PointerEvent::Type::Cancel);
            break;
    }
}

void PointerDispatcher::Press(const PointerEvent& event) {
    tracked_ = Pointer{event.pointerId, event.source};
    data_ = PointerEventData{};
    data_.position = event.position;
    data_.pressPosition = event.position;
    data_.button = event.button;
    data_.hitObject = Raycast(event.position);
    pressTarget_ = FindHandler<IPointerDownHandler>(data_.hitObject, EventTriggerType::PointerDown);
    clickTarget_ =
        FindHandler<IPointerClickHandler>(data_.hitObject, EventTriggerType::PointerClick);
    // Any of the three drag handlers makes an object draggable.
    dragTarget_ = FindHandler<IDragHandler>(data_.hitObject, EventTriggerType::Drag);
    if (dragTarget_ == nullptr) {
        dragTarget_ = FindHandler<IBeginDragHandler>(data_.hitObject, EventTriggerType::BeginDrag);
    }
    if (dragTarget_ == nullptr) {
        dragTarget_ = FindHandler<IEndDragHandler>(data_.hitObject, EventTriggerType::EndDrag);
    }
    // The up handler is the object the press went to, as that engine does it.
    if (pressTarget_ == nullptr) {
        pressTarget_ = FindHandler<IPointerUpHandler>(data_.hitObject, EventTriggerType::PointerUp);
    }
    Send<IPointerDownHandler>(pressTarget_, EventTriggerType::PointerDown,
                              [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void PointerDispatcher::Move(const PointerEvent& event) {
    data_.delta = event.position - data_.position;
    data_.position = event.position;
    data_.hitObject = Raycast(event.position);
    if (!data_.dragging && dragTarget_ != nullptr &&
        (event.position - data_.pressPosition).Length() > dragThreshold) {
        data_.dragging = true;
        data_.pointerDrag = dragTarget_;
        Send<IBeginDragHandler>(dragTarget_, EventTriggerType::BeginDrag,
                                [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    if (data_.dragging) {
        Send<IDragHandler>(dragTarget_, EventTriggerType::Drag,
                           [this](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void PointerDispatcher::Release(const PointerEvent& event, bool cancelled) {
    data_.delta = event.position - data_.position;
    data_.position = event.position;
    data_.hitObject = Raycast(event.position);
    // Handlers may destroy objects, which clears these fields; work from copies.
    SceneObject* const pressed = pressTarget_;
    SceneObject* const clicked = clickTarget_;
    SceneObject* const dragged = dragTarget_;
    const bool wasDragging = data_.dragging;
    tracked_.reset();
    pressTarget_ = clickTarget_ = dragTarget_ = nullptr;

    Send<IPointerUpHandler>(pressed, EventTriggerType::PointerUp,
                            [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    if (!cancelled && !wasDragging && clicked != nullptr &&
        FindHandler<IPointerClickHandler>(data_.hitObject, EventTriggerType::PointerClick) ==
            clicked) {
        Send<IPointerClickHandler>(clicked, EventTriggerType::PointerClick,
                                   [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (wasDragging) {
        if (!cancelled) {
            SceneObject* target =
                FindHandler<IDropHandler>(data_.hitObject, EventTriggerType::Drop);
            Send<IDropHandler>(target, EventTriggerType::Drop,
                               [this](IDropHandler& h) { h.OnDrop(data_); });
        }
        Send<IEndDragHandler>(dragged, EventTriggerType::EndDrag,
                              [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    data_ = PointerEventData{};
}

void PointerDispatcher::Forget(const SceneObject& object) {
    if (InSubtree(pressTarget_, object))
        pressTarget_ = nullptr;
    if (InSubtree(clickTarget_, object))
        clickTarget_ = nullptr;
    if (InSubtree(dragTarget_, object)) {
        dragTarget_ = nullptr;
        data_.pointerDrag = nullptr;
        data_.dragging = false;
    }
    if (InSubtree(data_.hitObject, object))
        data_.hitObject = nullptr;
}

}  // namespace nt
