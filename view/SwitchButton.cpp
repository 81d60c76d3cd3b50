#include "view/SwitchButton.h"

#include <utility>

namespace nt {

Button* ListenToOwnButton(Component& owner, std::function<void()> onClick) {
    Button* const button = owner.GetComponent<Button>();
    // The button lives on the owner's object, so the listener never outlives the owner.
    if (button != nullptr)
        button->AddListener(std::move(onClick));
    return button;
}

void ShowSwitchSprite(Image* image, bool on, const Sprite& onSprite, const Sprite& offSprite) {
    if (image != nullptr)
        image->sprite = on ? onSprite : offSprite;
}

}  // namespace nt
