#pragma once
// A clickable button: raises onClick when clicked while interactable.

#include <functional>

#include "base/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace nt {

// Needs a pointer-hit image on its object or a child to be clickable.
class Button : public Component, public IPointerClickHandler {
  public:
    // Raised on every click while the button is interactable and enabled.
    Event<> onClick;
    bool interactable = true;

    // The token removes the listener from onClick.
    EventToken AddListener(std::function<void()> listener) {
        return onClick.Add(std::move(listener));
    }
    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace nt
