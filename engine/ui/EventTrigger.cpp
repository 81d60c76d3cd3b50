/*
 * Passes each pointer event to Fire, which runs the entries stored for that event type in list
 * order.
 */
#include "engine/ui/EventTrigger.h"

#include <algorithm>

namespace nt {

void EventTrigger::Add(EventTriggerType type,
                       std::function<void(const PointerEventData&)> callback) {
    triggers.push_back(Entry{type, std::move(callback)});
}

// Goes by the type alone, so an entry with an empty callback still counts as listening.
bool EventTrigger::Listens(EventTriggerType type) const {
    return std::any_of(triggers.begin(), triggers.end(),
                       [type](const Entry& entry) { return entry.eventID == type; });
}

void EventTrigger::Fire(EventTriggerType type, const PointerEventData& eventData) {
    // A callback may add entries; those wait for the next event.
    const std::size_t count = triggers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Calling an empty std::function would throw, so such an entry is passed over.
        if (triggers[i].eventID != type || !triggers[i].callback)
            continue;
        // Copied because a callback that adds an entry can make the vector reallocate, which would
        // destroy the stored function while it is still running.
        const auto callback = triggers[i].callback;
        callback(eventData);
    }
}

void EventTrigger::OnPointerDown(const PointerEventData& eventData) {
    Fire(EventTriggerType::PointerDown, eventData);
}

void EventTrigger::OnPointerUp(const PointerEventData& eventData) {
    Fire(EventTriggerType::PointerUp, eventData);
}

void EventTrigger::OnPointerClick(const PointerEventData& eventData) {
    Fire(EventTriggerType::PointerClick, eventData);
}

void EventTrigger::OnBeginDrag(const PointerEventData& eventData) {
    Fire(EventTriggerType::BeginDrag, eventData);
}

void EventTrigger::OnDrag(const PointerEventData& eventData) {
    Fire(EventTriggerType::Drag, eventData);
}

void EventTrigger::OnEndDrag(const PointerEventData& eventData) {
    Fire(EventTriggerType::EndDrag, eventData);
}

void EventTrigger::OnDrop(const PointerEventData& eventData) {
    Fire(EventTriggerType::Drop, eventData);
}

}  // namespace nt
