#pragma once
// Pointer event trigger: a list of event-type → callback entries.

#include <functional>
#include <vector>

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace nt {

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
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void(const PointerEventData&)> callback;
    };

    // Called in list order.
    std::vector<Entry> triggers;

    void Add(EventTriggerType type, std::function<void(const PointerEventData&)> callback);
    bool Listens(EventTriggerType type) const;

    // Each calls the entries of its event type.
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnDrop(const PointerEventData& eventData) override;

  private:
    void Fire(EventTriggerType type, const PointerEventData& eventData);
};

}  // namespace nt
