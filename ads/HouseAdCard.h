#pragma once
// The full-screen card a house advertisement shows until the player closes it.

#include <functional>
#include <string>

#include "ads/HouseAdTips.h"
#include "engine/Components.h"

namespace nt {

struct HouseAdArt {
    // A white shape, tinted.
    std::string panelPicture = "art/panel.png";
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
    // The open card of the scene, not one being removed, or null.
    static HouseAdCard* Find(Scene& scene);

    // Removes the card at the end of the frame, then runs the closing callback; only once.
    void Close();

    SceneObject& Panel() const { return *_panel; }
    SceneObject& CloseButton() const { return *_close; }

  protected:
    // Stays the last child of the root, so later objects do not cover the card.
    void Update() override;
    void OnRectSizeChanged() override;

  private:
    void Build(const HouseAdTip& tip, const HouseAdArt& art);
    // From the card's size, which is the canvas'.
    void Layout();

    std::function<void()> _onClosed;
    // The parts of the card, children of its object.
    SceneObject* _panel = nullptr;
    SceneObject* _heading = nullptr;
    SceneObject* _line1 = nullptr;
    SceneObject* _line2 = nullptr;
    SceneObject* _close = nullptr;
    bool _closed = false;
};

}  // namespace nt
