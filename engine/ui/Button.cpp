/*
 * Turns pointer clicks into onClick, testing both flags at each click.
 */
#include "engine/ui/Button.h"

namespace nt {

void Button::OnPointerClick(const PointerEventData& eventData) {
    (void)eventData;
    if (interactable && enabled)
        onClick.Raise();
}

}  // namespace nt
