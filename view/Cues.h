#pragma once
// Second pictures that tell a tile's and a rule's state apart without their colours: they
// survive grayscale and colour blindness.

#include "engine/Components.h"

namespace nt {

// What a tile's colour says about it.
enum class TileLook { DoesNotFit, Fits, HintMarked };

// Lightness of the face of the tile pictures before tinting (tools/art draws it), which the
// inks are chosen against.
inline constexpr float TileFaceGrey = 0.66f;

// The ink that stands out most from a face tinted `face` over the picture grey `faceGrey`,
// with `behind` showing through as far as the tint is see-through: a near-black of the face's
// own hue on light faces, near-white on dark ones. One of the two always gives a WCAG contrast
// of 3 : 1 or more.
Color CueInk(Color face, Color behind, float faceGrey = TileFaceGrey);

// The WCAG contrast of two opaque colours, from 1 (the same lightness) to 21 (black on white).
float Contrast(Color a, Color b);
// The least contrast every second cue keeps with what surrounds it.
inline constexpr float LeastCueContrast = 3.0f;
// A rule's panel as drawn: the theme's rule face over the background. Opaque.
Color RulePanelColor();
// The colour of a rule's badge for a rule drawn in `color` on `panel`: `color` itself when it
// stands out from the panel by LeastCueContrast, otherwise `color` moved towards white (on a
// dark panel) or black just as far as it takes to clear it with room for the badge's smoothed
// edges. Opaque.
Color RuleCueInk(Color color, Color panel = RulePanelColor());

// Over a tile object, turning with it: the four corner studs of a tile that fits its
// neighbours, the four corner crosses of a tile the hint marks, nothing on a tile that does not
// fit. Both pictures look the same after a quarter turn. Needs an Image on its own object,
// which should take no pointer hits.
class TileCue : public Component {
  public:
    // Set in the scene: the pictures and what shows through a see-through tile (the
    // background behind the board).
    Sprite FitsSprite;
    Sprite HintSprite;
    Color behind{0.0f, 0.0f, 0.0f, 1.0f};

    // Shows the picture of `look` in the ink for a tile face tinted `face`.
    void Show(TileLook look, Color face);
    // The look shown last (DoesNotFit before the first Show).
    TileLook Look() const { return _look; }

  private:
    TileLook _look = TileLook::DoesNotFit;
};

// Beside a rule's picture: a ticked badge in the level's colour while the rule holds, an empty
// ring in the washed-out colour while it does not, each in RuleCueInk of it so that it stands
// out from the rule's panel. Needs an Image on its own object.
class RuleCue : public Component {
  public:
    // Set in the scene.
    Sprite MetSprite;
    Sprite NotMetSprite;

    // Shows the badge of the state in `color`.
    void Show(bool met, Color color);
    // The state shown last (not met before the first Show).
    bool Met() const { return _met; }

  private:
    bool _met = false;
};

}  // namespace nt
