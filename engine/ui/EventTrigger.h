#pragma once
// Pointer event trigger: a list of event-type → callback entries.

#include <functional>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace nt {

// The pointer events an EventTrigger entry can listen to.
enum class EventTriggerType {
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Drop
};

// Calls its entries' callbacks for the pointer events of its object. It counts as a handler
// only for the event types it has entries for, so it does not turn a tap into a drag target.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
  public:
    // One listened event type with its callback.
    struct Entry {
        // The event type.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Called with the event's data.
        std::function<void(const PointerEventData&)> callback;
    };

    // The entries, called in list order.
    std::vector<Entry> triggers;

    // Appends an entry.
    void Add(EventTriggerType type, std::function<void(const PointerEventData&)> callback);
    // True when some entry listens to `type`.
    bool Listens(EventTriggerType type) const;

    // Calls the PointerDown entries.
    void OnPointerDown(const PointerEventData& eventData) override;
    // Calls the PointerUp entries.
    void OnPointerUp(const PointerEventData& eventData) override;
    // Calls the PointerClick entries.
    void OnPointerClick(const PointerEventData& eventData) override;
    // Calls the BeginDrag entries.
    void OnBeginDrag(const PointerEventData& eventData) override;
    // Calls the Drag entries.
    void OnDrag(const PointerEventData& eventData) override;
    // Calls the EndDrag entries.
    void OnEndDrag(const PointerEventData& eventData) override;
    // Calls the Drop entries.
    void OnDrop(const PointerEventData& eventData) override;

  private:
    void Fire(EventTriggerType type, const PointerEventData& eventData);
};

}  // namespace nt
