#pragma once
// The full-screen card a house advertisement shows until the player closes it.

#include <functional>
#include <string>

#include "ads/HouseAdTips.h"
#include "engine/Components.h"

namespace nt {

// The pictures of the card.
struct HouseAdArt {
    // The panel behind the words (a white shape, tinted).
    std::string panelPicture = "art/panel.png";
    // The close button's picture.
    std::string closePicture = "art/close.png";
};

// Lives on the card's object: a dimming backdrop over the whole canvas that takes every tap,
// a centred panel with the tip, and a close button. It keeps the card above everything else
// and lays it out again whenever the canvas changes size.
class HouseAdCard : public Component {
  public:
    // Puts a new card on top of the scene; `onClosed` runs once the close button removed it.
    static HouseAdCard& Open(Scene& scene, const HouseAdTip& tip, const HouseAdArt& art,
                             std::function<void()> onClosed);
    // The open card of the scene (not being removed), or null.
    static HouseAdCard* Find(Scene& scene);

    // Removes the card (at the end of the frame), then runs the closing callback; only once.
    void Close();

    // The centred panel.
    SceneObject& Panel() const { return *_panel; }
    // The close button's object.
    SceneObject& CloseButton() const { return *_close; }

  protected:
    // Stays the last child of the root, so later objects do not cover the card.
    void Update() override;
    // Fits the panel to the new canvas.
    void OnRectSizeChanged() override;

  private:
    // Makes the backdrop, the panel, the words and the close button.
    void Build(const HouseAdTip& tip, const HouseAdArt& art);
    // Sizes the panel, the words and the button from the card's (the canvas') size.
    void Layout();

    // Runs once when the player closed the card.
    std::function<void()> _onClosed;
    // The parts of the card, children of its object.
    SceneObject* _panel = nullptr;
    // The heading's object.
    SceneObject* _heading = nullptr;
    // The first line's object.
    SceneObject* _line1 = nullptr;
    // The second line's object.
    SceneObject* _line2 = nullptr;
    // The close button's object.
    SceneObject* _close = nullptr;
    // Set by the first Close.
    bool _closed = false;
};

}  // namespace nt
