#pragma once
// The full-screen card a house advertisement shows until the player closes it.

#include <string>

#include "ads/HouseAdTips.h"
#include "engine/ui/ModalCard.h"

namespace nt {

// The card's frame: the rounded panel picture stretched over the whole panel.
struct HouseAdArt : ModalCardArt {
    HouseAdArt() { panelPicture = "art/panel.png"; }
};

// A card (the frame every card has: a dimming backdrop over the whole canvas that takes every
// tap, a centred panel and a close button) with the tip's heading and two lines. It keeps
// itself above everything else, cards opened after it included. The service sets onClosed.
class HouseAdCard : public CardOf<HouseAdCard, HouseAdArt, const HouseAdTip> {
  public:
    static constexpr const char* ObjectName = "House advertisement";

  protected:
    // Stays the last child of the root, so later objects do not cover the card.
    void Update() override;
    // From the card's size, which is the canvas'.
    void Layout() override;

  private:
    friend CardOf;
    void Build(const HouseAdTip& tip, const HouseAdArt& art);

    SceneObject* _heading = nullptr;
    SceneObject* _line1 = nullptr;
    SceneObject* _line2 = nullptr;
};

}  // namespace nt
